# The format's description: the test program links the generator, and the
# schemas are tried with xmllint on the build machine.
if(TARGET test_schema AND TARGET mdx40schema_core)
  target_link_libraries(test_schema PRIVATE mdx40schema_core)
endif()
find_program(ROMDX_XMLLINT xmllint)
if(ROMDX_XMLLINT AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME Schema.XmllintAcceptsTheExamplesAndRefusesTheRefusalTable
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/schema/check-schema.sh ${PROJECT_SOURCE_DIR})
endif()
