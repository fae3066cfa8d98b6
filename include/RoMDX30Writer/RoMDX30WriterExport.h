#pragma once
// The one export macro of the writer library: exported while RoMDX30Writer is
// built, imported by hosts (the distinction matters only for a Windows DLL).
// On Windows only the library's translation units that define exported names
// define ROMDX30WRITER_DEFINING_EXPORTS: GCC there exports the type information
// of every polymorphic class emitted in a unit that sees a dllexport class, and
// the writer classes must stay inside. Programs linking the static archive (the
// tests) define ROMDX30WRITER_STATIC.
#if defined(_WIN32)
#  if defined(ROMDX30WRITER_BUILD) && defined(ROMDX30WRITER_DEFINING_EXPORTS)
#    define ROMDX30WRITER_API __declspec(dllexport)
#  elif defined(ROMDX30WRITER_BUILD) || defined(ROMDX30WRITER_STATIC)
#    define ROMDX30WRITER_API
#  else
#    define ROMDX30WRITER_API __declspec(dllimport)
#  endif
#else
#  define ROMDX30WRITER_API __attribute__((visibility("default")))
#endif
