#pragma once
// Symbols of RoLogging: exported while the library itself is built, imported by
// its users (the distinction matters only for a Windows DLL).
#if defined(_WIN32)
#  if defined(ROLOGGING_BUILD)
#    define ROLOGGING_API __declspec(dllexport)
#  else
#    define ROLOGGING_API __declspec(dllimport)
#  endif
#else
#  define ROLOGGING_API __attribute__((visibility("default")))
#endif
