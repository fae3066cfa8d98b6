#pragma once
// Symbols of RoMDX40Model: exported while the library itself is built,
// imported by its users (the distinction matters only for a Windows DLL).
#if defined(_WIN32)
#  if defined(ROMDX40MODEL_BUILD)
#    define ROMDX40MODEL_API __declspec(dllexport)
#  else
#    define ROMDX40MODEL_API __declspec(dllimport)
#  endif
#else
#  define ROMDX40MODEL_API __attribute__((visibility("default")))
#endif
