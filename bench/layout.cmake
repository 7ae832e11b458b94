# A grid laid out with n stored row heights or column widths (n = 10^4, 10^5, 10^6): the time
# should grow with n, not with n squared. And the first click in a fresh process through the
# whole program: the simple regression of n pairs, a document with a very wide design sheet.
if(TARGET tarvo_grid)
  add_executable(layout_bench ${CMAKE_CURRENT_LIST_DIR}/layout_bench.cpp)
  target_link_libraries(layout_bench PRIVATE tarvo_grid benchmark::benchmark)
endif()
if(TARGET tarvo_harness AND TARGET tarvo_doe)
  add_executable(first_click_layout ${CMAKE_CURRENT_LIST_DIR}/first_click_layout.cpp)
  target_link_libraries(first_click_layout PRIVATE tarvo_harness tarvo_doe)
  if(TARGET TarvoLIB)
    add_dependencies(first_click_layout TarvoLIB)
  endif()
endif()
