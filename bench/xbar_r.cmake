# The x̄-R chart end to end: worksheet block read, dialogs answered, window filled and both
# charts drawn (goal: a typical block of up to 10,000 values well under 50 ms).
if(TARGET tarvo_xbar_r AND TARGET tarvo_harness)
  add_executable(xbar_r_bench ${CMAKE_CURRENT_LIST_DIR}/xbar_r_bench.cpp)
  target_link_libraries(xbar_r_bench PRIVATE tarvo_xbar_r tarvo_harness tarvo_chart
    benchmark::benchmark)
endif()
