# Fails unless `nm -D --defined-only LIBRARY` lists exactly the names in EXPECTED, or when the
# library has static initialisers of its own.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -D failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] +([^ ]+)$")
    list(APPEND found "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(STRINGS ${EXPECTED} expected REGEX "^[A-Za-z_]")
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports of ${LIBRARY}:\n  found    ${found}\n  expected ${expected}")
endif()
list(LENGTH found count)
message(STATUS "${count} exports as expected")

# Loading the library runs none of our code: no static initialisers.
execute_process(COMMAND ${NM} ${LIBRARY} OUTPUT_VARIABLE symbols)
if(symbols MATCHES "_GLOBAL__sub_I")
  message(FATAL_ERROR "${LIBRARY} has static initialisers")
endif()
