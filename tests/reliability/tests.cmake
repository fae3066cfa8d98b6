# The reliability tests judge written files with a second, independent XML
# parser: libxml2, linked into this test program only.
find_package(LibXml2 REQUIRED)
target_link_libraries(test_reliability PRIVATE LibXml2::LibXml2)

# A hundred writes under valgrind, in builds without the sanitizers (the
# sanitizer suite checks them with LeakSanitizer instead). valgrind is one of
# ./test.sh's packages; a build configured by hand without it says so.
find_program(ROMDX_VALGRIND valgrind)
if(NOT ROMDX_VALGRIND AND NOT CMAKE_CROSSCOMPILING)
  message(STATUS "valgrind not found: Reliability.AHundredWritesUnderValgrind is left out")
endif()
if(ROMDX_VALGRIND AND NOT CMAKE_CROSSCOMPILING AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME Reliability.AHundredWritesUnderValgrind
    COMMAND ${ROMDX_VALGRIND} --quiet --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/reliability/valgrind.supp
            --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect
            --error-exitcode=99 $<TARGET_FILE:test_reliability> --gtest_filter=ReliabilityMemory.*)
endif()
