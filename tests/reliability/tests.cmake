# The reliability tests judge written files with a second, independent XML
# parser: libxml2, linked into this test program only.
find_package(LibXml2 REQUIRED)
target_link_libraries(test_reliability PRIVATE LibXml2::LibXml2)
