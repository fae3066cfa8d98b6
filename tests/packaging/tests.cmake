# Installs into a temporary prefix and builds examples/host against it, once
# with find_package and once with pkg-config.
add_test(NAME Packaging.InstalledHostBuildsAndWrites
  COMMAND ${CMAKE_COMMAND} -E env bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-install.sh
          ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER})
set_tests_properties(Packaging.InstalledHostBuildsAndWrites PROPERTIES TIMEOUT 600)
