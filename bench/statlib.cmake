# Cost per call of every export of libTarvoLIB.so and libTarvoLIB2.so, and one step of the CV
# chart's limit search (a 10 000-panel 3/8-rule integral).
if(TARGET tarvo_statlib_objects AND TARGET TarvoLIB2)
  add_executable(statlib_bench ${CMAKE_CURRENT_LIST_DIR}/statlib_bench.cpp)
  target_link_libraries(statlib_bench PRIVATE tarvo_statlib_objects TarvoLIB2 benchmark::benchmark)
  set_target_properties(statlib_bench PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()
