# Cross-builds the 64-bit Windows DLLs and programs with Debian's MinGW-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix thread model is the one whose libstdc++ has std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROMDX_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${ROMDX_MINGW_PREFIX}-gcc-posix ${ROMDX_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ROMDX_MINGW_PREFIX}-g++-posix ${ROMDX_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ROMDX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ROMDX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_USER_MAKE_RULES_OVERRIDE_CXX ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-names.cmake)

# Every DLL and program in one folder: Windows finds a program's DLLs beside it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin CACHE PATH "")

# Programs built here (test discovery, ctest) run under Wine, with the
# compiler's runtime DLLs (libstdc++, libgcc, winpthread) on its search path.
find_program(ROMDX_WINE NAMES wine wine64)
if(ROMDX_WINE)
  set(ROMDX_MINGW_RUNTIME_DIRS)
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(found_dir "${found}" DIRECTORY)
    get_filename_component(found_dir "${found_dir}" REALPATH)
    list(APPEND ROMDX_MINGW_RUNTIME_DIRS "${found_dir}")
  endforeach()
  string(REPLACE ";" ":" ROMDX_MINGW_RUNTIME_PATH "${ROMDX_MINGW_RUNTIME_DIRS}")
  # Kept in the cache for scripts that run the built programs themselves.
  set(ROMDX_MINGW_RUNTIME_PATH "${ROMDX_MINGW_RUNTIME_PATH}" CACHE INTERNAL "")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${ROMDX_MINGW_RUNTIME_PATH})
endif()
