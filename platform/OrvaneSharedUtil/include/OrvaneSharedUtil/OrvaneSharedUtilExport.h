#pragma once
// Symbols of OrvaneSharedUtil: exported while the library itself is built,
// imported by its users (the distinction matters only for a Windows DLL).
#if defined(_WIN32)
#  if defined(ORVANESHAREDUTIL_BUILD)
#    define ORVANESHAREDUTIL_API __declspec(dllexport)
#  else
#    define ORVANESHAREDUTIL_API __declspec(dllimport)
#  endif
#else
#  define ORVANESHAREDUTIL_API __attribute__((visibility("default")))
#endif
