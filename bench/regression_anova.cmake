if(TARGET tarvo_anova_core AND TARGET tarvo_libbind_linked)
  add_executable(regression_anova_bench ${CMAKE_CURRENT_LIST_DIR}/regression_anova_bench.cpp)
  target_link_libraries(regression_anova_bench PRIVATE tarvo_anova_core tarvo_regression_core
    tarvo_libbind_linked benchmark::benchmark)
  set_target_properties(regression_anova_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()
