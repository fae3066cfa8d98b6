# The converter: its units are linked into the test program of
# tests/tools/mdx40to30; the program itself is run by the command-line cases.
if(TARGET test_tools_mdx40to30 AND TARGET mdx40to30_core)
  target_link_libraries(test_tools_mdx40to30 PRIVATE mdx40to30_core)
endif()
