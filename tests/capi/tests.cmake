# The C interface from a program written in C (C99, warnings as errors),
# on Linux and, cross-built, under Wine.
enable_language(C)
add_executable(romdx_c_test ${CMAKE_CURRENT_LIST_DIR}/romdx_test.c)
target_link_libraries(romdx_c_test PRIVATE romdx)
set_target_properties(romdx_c_test PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
if(CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(romdx_c_test PRIVATE -std=c99 -Wall -Wextra -Werror)
endif()
set(ROMDX_C_TEST_OUT ${CMAKE_CURRENT_BINARY_DIR}/capi-out)
# Each run writes into a directory still to be made.
add_test(NAME CInterface.CleanOutput COMMAND ${CMAKE_COMMAND} -E remove_directory ${ROMDX_C_TEST_OUT})
set_tests_properties(CInterface.CleanOutput PROPERTIES FIXTURES_SETUP romdx_c_out)
add_test(NAME CInterface.ReadWriteErrorsAndFindings COMMAND romdx_c_test ${PROJECT_SOURCE_DIR} ${ROMDX_C_TEST_OUT})
set_tests_properties(CInterface.ReadWriteErrorsAndFindings PROPERTIES FIXTURES_REQUIRED romdx_c_out)
