# The converter: its units are linked into the test program of
# tests/tools/mdx40to30; the program itself is run by the command-line cases.
if(TARGET test_tools_mdx40to30 AND TARGET mdx40to30_core)
  target_link_libraries(test_tools_mdx40to30 PRIVATE mdx40to30_core)
  if(WIN32)
    # The units call the downgrade report's exported functions as DLL imports.
    target_link_libraries(test_tools_mdx40to30 PRIVATE RoMDX30Writer)
  endif()
endif()
# Some of those tests run the program itself, as a user would.
if(TARGET test_tools_mdx40to30 AND TARGET mdx40to30 AND NOT CMAKE_CROSSCOMPILING)
  target_compile_definitions(test_tools_mdx40to30 PRIVATE ROMDX_MDX40TO30="$<TARGET_FILE:mdx40to30>")
  add_dependencies(test_tools_mdx40to30 mdx40to30)
endif()

# The cases drive the program from bash on the build machine; a cross-built
# program is compared with the native one by scripts/compare-windows.sh instead.
if(TARGET mdx40to30 AND NOT CMAKE_CROSSCOMPILING)
  foreach(case help version unknown-option no-input several-inputs-one-output missing-input unreadable-input
               bad-xml unknown-element unwritable-output directory-with-several-inputs same-output-twice
               check-writes-nothing strict standard-output golden log-levels progress-on-terminal findings
               standard-input input-lists jobs-same-bytes report-clashes report-file-name-not-utf8
               error-limit warning-limit output-file-rules output-messages output-locked-directory report-file signals output-attributes names-not-utf8 names-shown console-style)
    add_test(NAME Mdx40to30.Cli.${case}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/mdx40to30/cli-cases.sh $<TARGET_FILE:mdx40to30> ${PROJECT_SOURCE_DIR} ${case})
  endforeach()
  set_tests_properties(Mdx40to30.Cli.progress-on-terminal Mdx40to30.Cli.output-attributes Mdx40to30.Cli.output-locked-directory
    PROPERTIES SKIP_RETURN_CODE 77)
  # An address-space limit leaves no room for the sanitizers' shadow memory.
  add_test(NAME Mdx40to30.Cli.out-of-memory
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/mdx40to30/cli-cases.sh $<TARGET_FILE:mdx40to30> ${PROJECT_SOURCE_DIR} out-of-memory)
  set(romdx_sanitized 0)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    set(romdx_sanitized 1)
  endif()
  set_tests_properties(Mdx40to30.Cli.out-of-memory PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT ROMDX_SANITIZED=${romdx_sanitized})
  add_test(NAME Mdx40to30.Cli.installed
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/mdx40to30/cli-cases.sh $<TARGET_FILE:mdx40to30> ${PROJECT_SOURCE_DIR}
            installed ${PROJECT_BINARY_DIR})
  set_tests_properties(Mdx40to30.Cli.installed PROPERTIES TIMEOUT 300)
endif()

# mdx40: its units in test_tools_mdx40, the program through its command-line cases.
if(TARGET test_tools_mdx40 AND TARGET mdx40_core)
  target_link_libraries(test_tools_mdx40 PRIVATE mdx40_core romdx_tools_common ${ROMDX_STATIC_OS})
  if(WIN32)
    # The page of `view` calls the downgrade report's exported functions as DLL imports.
    target_link_libraries(test_tools_mdx40 PRIVATE RoMDX30Writer)
  endif()
endif()

# The units both tools share.
if(TARGET test_tools_common AND TARGET romdx_tools_common)
  target_link_libraries(test_tools_common PRIVATE romdx_tools_common ${ROMDX_STATIC_OS})
endif()
if(TARGET mdx40 AND NOT CMAKE_CROSSCOMPILING)
  foreach(case help version usage compare-golden compare-equal compare-comments compare-example list-golden list-counts
               unreadable names-shown page-output page-output-file console-style)
    add_test(NAME Mdx40.Cli.${case}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/mdx40/cli-cases.sh $<TARGET_FILE:mdx40> ${PROJECT_SOURCE_DIR} ${case})
  endforeach()
  add_test(NAME Mdx40.Cli.installed
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/mdx40/cli-cases.sh $<TARGET_FILE:mdx40> ${PROJECT_SOURCE_DIR}
            installed ${PROJECT_BINARY_DIR})
  set_tests_properties(Mdx40.Cli.installed PROPERTIES TIMEOUT 300)
  # The pages in headless Chromium (skipped where it is not installed).
  foreach(case view-example view-findings view-search view-hostile compare-example large screenshot)
    add_test(NAME Mdx40.Page.${case}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/mdx40/page/page-cases.sh $<TARGET_FILE:mdx40> ${PROJECT_SOURCE_DIR} ${case})
    set_tests_properties(Mdx40.Page.${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
endif()
