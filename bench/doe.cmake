# The design analyses' computations (goal: a 2^5 design of 100 replicates and a one-way design
# of 100 levels x 1,000 replicates each well under 50 ms).
if(TARGET tarvo_doe_core AND TARGET tarvo_factorial_core AND TARGET tarvo_libbind_linked)
  add_executable(doe_bench ${CMAKE_CURRENT_LIST_DIR}/doe_bench.cpp)
  target_link_libraries(doe_bench PRIVATE tarvo_doe_core tarvo_factorial_core tarvo_libbind_linked
    benchmark::benchmark)
  set_target_properties(doe_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()
