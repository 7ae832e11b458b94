# Paste, descriptive statistics and histogram of a million-row column, end to end.
if(TARGET tarvo_harness AND TARGET tarvo_resultwin)
  add_executable(worksheet_flow_bench ${CMAKE_CURRENT_LIST_DIR}/worksheet_flow_bench.cpp)
  target_link_libraries(worksheet_flow_bench PRIVATE tarvo_harness tarvo_resultwin tarvo_chart
    benchmark::benchmark)
endif()
