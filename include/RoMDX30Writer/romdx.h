/* The C interface of RoMDX30Writer: read an MDX 4.0 document, write its
 * MDX 3.0 document to a file or into memory, and list what the 3.0 document
 * cannot carry, from C or from any language that calls C (C#, Rust, Python's
 * ctypes). Plain C99; every object is an opaque handle the library made and
 * a call of the library frees. Texts are UTF-8 and zero-terminated.
 *
 * It lives in a library of its own, romdx (libromdx.so, romdx.dll), which
 * links the writer library and the model library's reader, so that the
 * writer library keeps no dependency beyond the model. docs/c-interface.md
 * shows a program. */
#ifndef ROMDX30WRITER_ROMDX_H
#define ROMDX30WRITER_ROMDX_H

#include <stddef.h>

/* The one export macro of the romdx library: exported while it is built,
 * imported by hosts (the distinction matters only for a Windows DLL). */
#if defined(_WIN32)
#  if defined(ROMDX_C_BUILD)
#    define ROMDX_API __declspec(dllexport)
#  else
#    define ROMDX_API __declspec(dllimport)
#  endif
#else
#  define ROMDX_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A model read from an MDX 4.0 document. */
typedef struct romdx_model romdx_model;
/* The errors of a document that could not be read. */
typedef struct romdx_errors romdx_errors;

/* One error: where (line and column from 1; 0 when it has no place) and what.
 * The texts belong to the romdx_errors that holds the error. */
typedef struct romdx_error {
    const char* file;
    unsigned int line;
    unsigned int column;
    const char* message;
} romdx_error;

/* Reading: lenient (a missing mandatory member is filled in, and is a
 * finding) or strict (it is an error). */
enum { ROMDX_READ_LENIENT = 0, ROMDX_READ_STRICT = 1 };

/* The layouts of the MDX 3.0 document. */
enum { ROMDX_LAYOUT_COMPACT = 0, ROMDX_LAYOUT_LINES = 1, ROMDX_LAYOUT_INDENTED = 2 };

/* What a write gives: the writer library's WriteResult codes, and one of the
 * C interface for a call that could not be made. */
enum {
    ROMDX_WRITTEN = 9,           /* the whole document was written */
    ROMDX_NOT_OPENED = 10,       /* the file could not be opened; nothing was written */
    ROMDX_NOT_WRITTEN = 11,      /* writing failed; a previous file is kept */
    ROMDX_INVALID_ARGUMENT = 20, /* a null handle or pointer, or a layout outside 0-2 */
    ROMDX_FAILED = 21            /* the model could not be written (its reason says why), or memory ran out */
};

/* Reads the MDX 4.0 file at `path` (UTF-8) with `flags` (ROMDX_READ_...).
 * Returns the model, or NULL when the document cannot be read; then, when
 * `errors` is not NULL, *errors receives its errors (free them with
 * romdx_errors_free). On success *errors is set to NULL. */
ROMDX_API romdx_model* romdx_read_file(const char* path, int flags, romdx_errors** errors);

/* The same for `size` bytes of UTF-8 at `data`; `name` (NULL: "<buffer>")
 * names the document in errors and findings. */
ROMDX_API romdx_model* romdx_read_buffer(const char* data, size_t size, const char* name, int flags,
                                         romdx_errors** errors);

/* Frees a model; NULL is accepted. */
ROMDX_API void romdx_model_free(romdx_model* model);

/* The number of errors, and error `index` (NULL past the end). */
ROMDX_API size_t romdx_errors_count(const romdx_errors* errors);
ROMDX_API const romdx_error* romdx_errors_at(const romdx_errors* errors, size_t index);
/* All of them, one "file:line:column: message" line each. */
ROMDX_API const char* romdx_errors_text(const romdx_errors* errors);
/* Frees errors; NULL is accepted. */
ROMDX_API void romdx_errors_free(romdx_errors* errors);

/* Writes the MDX 3.0 document of `model` to the file at `path` (UTF-8) by
 * the writer library's output rules (a previous file is replaced whole or
 * kept). Returns ROMDX_WRITTEN or another code above; when `reason` is not
 * NULL, *reason receives the system's reason for a failure ("Permission
 * denied"), to be freed with romdx_free, or NULL after success. */
ROMDX_API int romdx_write_file(romdx_model* model, const char* path, int layout, char** reason);

/* Writes the document into memory: *data receives exactly the bytes
 * romdx_write_file puts in a file (free them with romdx_free; they are also
 * zero-terminated), *size their number. Returns ROMDX_WRITTEN, or
 * ROMDX_INVALID_ARGUMENT or ROMDX_FAILED with *data NULL and *size 0 (and
 * *reason, when `reason` is not NULL, as for romdx_write_file). */
ROMDX_API int romdx_write_buffer(romdx_model* model, int layout, char** data, size_t* size, char** reason);

/* What the MDX 3.0 document cannot carry of the model, the references that
 * point nowhere and what lenient reading filled in: the converter's report
 * (mdx40to30 --report) for this document, a JSON array with one object per
 * finding ("file", "line", "column" where known, "kind", "path",
 * "message"). Free it with romdx_free; NULL when memory ran out. */
ROMDX_API char* romdx_findings_json(const romdx_model* model);

/* Frees a text or buffer the library returned; NULL is accepted. */
ROMDX_API void romdx_free(void* pointer);

/* The library's version, "0.1.0". */
ROMDX_API const char* romdx_version(void);

#ifdef __cplusplus
}
#endif

#endif
