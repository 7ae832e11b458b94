# Chart drawing and chart-file speed (goals: a 100,000-point chart drawn in under 100 ms,
# its file written and read back in under 50 ms).
if(TARGET tarvo_chart)
  add_executable(chart_bench ${CMAKE_CURRENT_LIST_DIR}/chart_bench.cpp)
  target_link_libraries(chart_bench PRIVATE tarvo_chart benchmark::benchmark)
endif()
