# TARVO_SANITIZED: the tree is compiled under the sanitizers (flags given in
# CMAKE_CXX_FLAGS, as `make sanitize` and `make fuzz` do).
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(TARVO_SANITIZED ON)
else()
  set(TARVO_SANITIZED OFF)
endif()

# tarvo_shared_library_link(<target> <version script>)
# A library the program loads by file name: only what the version script names
# is exported, and every symbol it uses must resolve when it is linked. Under
# the sanitizers the runtime's symbols are resolved from the executable that
# loads the library, so there the library is linked without --no-undefined.
function(tarvo_shared_library_link target version_script)
  target_link_options(${target} PRIVATE -Wl,--version-script=${version_script} -Wl,--as-needed)
  if(NOT TARVO_SANITIZED)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${version_script})
endfunction()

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
  # The statistics libraries are loaded by file name: the test finds them in the program's
  # folder beside tests/ however it is started, not only through ctest's environment.
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "$ORIGIN/../bin")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};TARVO_FIXTURES=${PROJECT_SOURCE_DIR}/testing/fixtures;LD_LIBRARY_PATH=${CMAKE_BINARY_DIR}/bin"
    TIMEOUT 600)
endfunction()
