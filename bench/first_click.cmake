# The first click in a fresh process for the production-size cases: each run starts this program
# again as a child, which measures one click up to its windows painted.
if(TARGET tarvo_harness AND TARGET tarvo_resultwin AND TARGET tarvo_doe)
  add_executable(first_click_bench ${CMAKE_CURRENT_LIST_DIR}/first_click_bench.cpp)
  target_link_libraries(first_click_bench PRIVATE tarvo_harness tarvo_resultwin tarvo_chart tarvo_doe
    benchmark::benchmark)
endif()
