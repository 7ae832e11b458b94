if(TARGET tarvo_xbar_r_core AND TARGET tarvo_attribute_core)
  add_executable(ctlchart_bench ${CMAKE_CURRENT_LIST_DIR}/ctlchart_bench.cpp)
  target_link_libraries(ctlchart_bench PRIVATE tarvo_xbar_r_core tarvo_attribute_core
    benchmark::benchmark)
  target_include_directories(ctlchart_bench PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(ctlchart_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()
