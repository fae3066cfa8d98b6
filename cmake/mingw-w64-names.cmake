# Windows names for the DLLs (RoMDX30Writer.dll, not libRoMDX30Writer.dll);
# read after CMake's own platform rules, which it overrides.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
