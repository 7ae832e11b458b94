# The CUSUM, EWMA and moving-average computations on 100,000 subgroups of 5 (goal: under 50 ms
# each) and the CV chart's probability limits for subgroups of 5 (goal: under 20 ms).
if(TARGET tarvo_timeweighted_core AND TARGET tarvo_libbind_linked)
  add_executable(timeweighted_bench ${CMAKE_CURRENT_LIST_DIR}/timeweighted_bench.cpp)
  target_link_libraries(timeweighted_bench PRIVATE tarvo_timeweighted_core
    tarvo_libbind_linked benchmark::benchmark)
  set_target_properties(timeweighted_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()

# The CUSUM and EWMA charts end to end: worksheet block read, dialogs answered, window filled and
# its chart drawn.
if(TARGET tarvo_timeweighted AND TARGET tarvo_harness)
  add_executable(timeweighted_window_bench ${CMAKE_CURRENT_LIST_DIR}/timeweighted_window_bench.cpp)
  target_link_libraries(timeweighted_window_bench PRIVATE tarvo_timeweighted tarvo_harness
    tarvo_chart benchmark::benchmark)
endif()
