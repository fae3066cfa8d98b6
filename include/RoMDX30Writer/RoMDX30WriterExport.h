#pragma once
// The one export macro of the writer library: exported while RoMDX30Writer is
// built, imported by hosts (the distinction matters only for a Windows DLL).
#if defined(_WIN32)
#  if defined(ROMDX30WRITER_BUILD)
#    define ROMDX30WRITER_API __declspec(dllexport)
#  else
#    define ROMDX30WRITER_API __declspec(dllimport)
#  endif
#else
#  define ROMDX30WRITER_API __attribute__((visibility("default")))
#endif
