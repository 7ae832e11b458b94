# A grid laid out with n stored row heights or column widths (n = 10^4, 10^5, 10^6): the time
# should grow with n, not with n squared.
if(TARGET tarvo_grid)
  add_executable(layout_bench ${CMAKE_CURRENT_LIST_DIR}/layout_bench.cpp)
  target_link_libraries(layout_bench PRIVATE tarvo_grid benchmark::benchmark)
endif()
