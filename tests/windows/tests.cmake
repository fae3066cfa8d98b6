# Checks of the Windows build only.
if(WIN32)
  get_filename_component(ROMDX_BINUTILS_DIR ${CMAKE_CXX_COMPILER} DIRECTORY)
  find_program(ROMDX_OBJDUMP NAMES ${CMAKE_CXX_COMPILER_TARGET}-objdump x86_64-w64-mingw32-objdump objdump
               HINTS ${ROMDX_BINUTILS_DIR})
  add_test(NAME Windows.DllExportsOnlyTheInterface
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-exports.sh $<TARGET_FILE:RoMDX30Writer> ${ROMDX_OBJDUMP})
  add_test(NAME Windows.CInterfaceDllExportsOnlyTheCInterface
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-exports.sh $<TARGET_FILE:romdx> ${ROMDX_OBJDUMP})
endif()
