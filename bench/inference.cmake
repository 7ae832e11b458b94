if(TARGET tarvo_inference_core AND TARGET tarvo_libbind_linked)
  add_executable(inference_bench ${CMAKE_CURRENT_LIST_DIR}/inference_bench.cpp)
  target_link_libraries(inference_bench PRIVATE tarvo_inference_core tarvo_libbind_linked
    benchmark::benchmark)
  set_target_properties(inference_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()
