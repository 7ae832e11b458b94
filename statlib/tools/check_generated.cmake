# Runs GENERATOR with OUTPUT as its argument and fails when OUTPUT differs from COMMITTED.
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generator ${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${COMMITTED} is not the generator's output; regenerate it with "
    "${GENERATOR} ${COMMITTED}")
endif()
