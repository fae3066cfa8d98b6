# The Python package's tests (pytest from Debian, run by the interpreter the
# module was built for), and the install a Python user makes: a virtual
# environment of Debian's python3, the package installed into it from the
# checkout without a package index, the session of docs/python.md run there.
if(ROMDX_PYTHON_BUILT)
  set(ROMDX_PYTHON_ENV
    PYTHONPATH=${PROJECT_BINARY_DIR}/python
    PYTHONDONTWRITEBYTECODE=1
    ROMDX_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    ROMDX_MDX40TO30=$<TARGET_FILE:mdx40to30>
    ROMDX_MDX40=$<TARGET_FILE:mdx40>
    ROMDX_LIBROMDX=$<TARGET_FILE:romdx>)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
    # The interpreter is not instrumented and cannot load a module that is.
    add_test(NAME Python.Pytest COMMAND ${CMAKE_COMMAND} -E echo
      "skipped: the Python tests do not run in the sanitizer build (python3 cannot load an AddressSanitizer module)")
    set_tests_properties(Python.Pytest PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
  else()
    add_test(NAME Python.Pytest
      COMMAND ${CMAKE_COMMAND} -E env ${ROMDX_PYTHON_ENV}
              ${ROMDX_PYTHON_EXECUTABLE} -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_SOURCE_DIR}/python)
    set_tests_properties(Python.Pytest PROPERTIES TIMEOUT 300)
    # A Release build of its own: minutes, not seconds.
    add_test(NAME Python.VenvInstall COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/python/check-venv-install.sh ${PROJECT_SOURCE_DIR})
    set_tests_properties(Python.VenvInstall PROPERTIES TIMEOUT 900)
  endif()
endif()
