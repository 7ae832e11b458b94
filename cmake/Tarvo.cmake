# tarvo_add_test(<name> SOURCES <files...> LIBS <targets...> [QT])
# One GoogleTest executable registered as one CTest test. With QT the test's
# main creates a QApplication (headless under QT_QPA_PLATFORM=offscreen).
function(tarvo_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tarvo_gtest_qt_main GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};TARVO_FIXTURES=${PROJECT_SOURCE_DIR}/testing/fixtures;LD_LIBRARY_PATH=${CMAKE_BINARY_DIR}/bin"
    TIMEOUT 600)
endfunction()
