# A screenful of a million-row grid painted: the time should be that of what is on the screen,
# whatever the rows off it hold.
if(TARGET tarvo_grid AND TARGET tarvo_gridio)
  add_executable(grid_paint_bench ${CMAKE_CURRENT_LIST_DIR}/grid_paint_bench.cpp)
  target_link_libraries(grid_paint_bench PRIVATE tarvo_grid tarvo_gridio benchmark::benchmark)
endif()
