# The console examples of README.md, run and compared (scripts/readme-examples.sh).
# They run the native programs, so a cross build leaves them out.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME Readme.ConsoleExamplesPrintWhatTheyShow
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/readme-examples.sh ${PROJECT_BINARY_DIR})
  add_test(NAME Readme.AnEditedExampleFailsTheCheck
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/readme/edited-example-fails.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  # Both run ./run.sh on the build folder, one at a time.
  set_tests_properties(Readme.ConsoleExamplesPrintWhatTheyShow Readme.AnEditedExampleFailsTheCheck
    PROPERTIES RESOURCE_LOCK romdx_readme TIMEOUT 300)
endif()
