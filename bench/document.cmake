if(TARGET tarvo_window_stores AND TARGET tarvo_resultwin)
  add_executable(document_bench ${CMAKE_CURRENT_LIST_DIR}/document_bench.cpp)
  target_link_libraries(document_bench PRIVATE tarvo_window_stores tarvo_resultwin tarvo_shell benchmark::benchmark)
endif()
