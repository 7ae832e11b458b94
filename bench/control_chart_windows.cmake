# Every control-chart window end to end at 100,000 subgroups: worksheet block read, dialogs
# answered, window filled and shown, its charts drawn.
if(TARGET tarvo_harness AND TARGET tarvo_resultwin)
  add_executable(control_chart_windows_bench
    ${CMAKE_CURRENT_LIST_DIR}/control_chart_windows_bench.cpp)
  target_link_libraries(control_chart_windows_bench PRIVATE tarvo_harness tarvo_resultwin
    tarvo_chart benchmark::benchmark)
endif()
