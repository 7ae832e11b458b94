if(TARGET tarvo_document AND TARGET tarvo_resultwin)
  add_executable(document_bench ${CMAKE_CURRENT_LIST_DIR}/document_bench.cpp)
  target_link_libraries(document_bench PRIVATE tarvo_document tarvo_resultwin tarvo_shell benchmark::benchmark)
endif()
