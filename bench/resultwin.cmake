# A control-chart window made, filled with 10,000 points (both charts and the
# 10-column grid), shown and drawn, then closed; a result grid's columns
# widened to their texts at up to a million rows.
if(TARGET tarvo_resultwin)
  add_executable(resultwin_bench ${CMAKE_CURRENT_LIST_DIR}/resultwin_bench.cpp)
  target_link_libraries(resultwin_bench PRIVATE tarvo_resultwin benchmark::benchmark)
endif()
