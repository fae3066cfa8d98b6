/* The C interface from C: read a file and a buffer, write into memory and to
 * a file, the errors of documents that cannot be read, findings, and calls
 * with wrong arguments. Run as romdx_test SOURCE_DIR OUTPUT_DIR; every
 * object is freed, so the sanitizer build finds any leak. */
#include "RoMDX30Writer/romdx.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counts failed checks over the whole run. A failed check does not end its test; main turns a
   count above zero into exit code 1. */
static int failures = 0;

/* The do/while (0) makes the macro one statement, so it can stand under an if without braces. It
   goes on after a failure, so a test must itself guard pointers that the next lines dereference. */
#define EXPECT(condition)                                                            \
    do {                                                                             \
        if (!(condition)) {                                                          \
            fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                              \
        }                                                                            \
    } while (0)

static char* path_of(const char* dir, const char* name)
{
    /* Two bytes more than both names: one for the slash, one for the terminating zero. "a" and
       "b.xml" need 1 + 5 + 2 = 8 bytes for "a/b.xml". The caller frees the result. */
    char* path = malloc(strlen(dir) + strlen(name) + 2);
    if (!path) exit(2);
    sprintf(path, "%s/%s", dir, name);
    return path;
}

/* The whole file; *size its length. NULL when it cannot be read. */
static char* file_bytes(const char* path, size_t* size)
{
    FILE* file = fopen(path, "rb");
    char* bytes;
    long length;
    if (!file) return NULL;
    fseek(file, 0, SEEK_END);
    length = ftell(file);
    fseek(file, 0, SEEK_SET);
    /* One byte more than the file holds, so that an empty file does not ask for malloc(0), which
       may return NULL and look like a failure. The extra byte is not set: compare by size, not as
       a string. */
    bytes = malloc((size_t)length + 1);
    /* A short read counts as failure, so a caller gets the whole file or NULL. */
    if (bytes && fread(bytes, 1, (size_t)length, file) != (size_t)length) {
        free(bytes);
        bytes = NULL;
    }
    fclose(file);
    *size = (size_t)length;
    return bytes;
}

static void test_read_and_write(const char* source_dir, const char* out_dir)
{
    char* input = path_of(source_dir, "examples/body-controller.mdx40.xml");
    char* golden_path = path_of(source_dir, "examples/body-controller.mdx30.xml");
    char* output = path_of(out_dir, "made/body-controller.mdx30.xml");
    size_t golden_size = 0, written_size = 0, size = 0;
    char* golden = file_bytes(golden_path, &golden_size);
    /* Starts as a non-null dummy, so the check for NULL below proves that a successful read stores
       NULL itself rather than leaving the variable alone. */
    romdx_errors* errors = (romdx_errors*)1;
    romdx_model* model = romdx_read_file(input, ROMDX_READ_LENIENT, &errors);
    char* data = NULL;
    /* The same trick as for errors: only a write that sets the reason to NULL can pass the check
       after it. */
    char* reason = (char*)1;
    char* written;
    char* findings;

    EXPECT(golden != NULL);
    EXPECT(model != NULL);
    EXPECT(errors == NULL);
    if (!model || !golden) return;

    /* Into memory: the checked-in document, zero-terminated. */
    EXPECT(romdx_write_buffer(model, ROMDX_LAYOUT_INDENTED, &data, &size, &reason) == ROMDX_WRITTEN);
    EXPECT(reason == NULL);
    /* The sizes are compared first, which keeps memcmp inside golden. The terminating zero lies at
       data[size] and is not counted in size. */
    EXPECT(size == golden_size && data && memcmp(data, golden, size) == 0 && data[size] == '\0');
    romdx_free(data);

    /* To a file in a directory still to be made: the same bytes. */
    EXPECT(romdx_write_file(model, output, ROMDX_LAYOUT_INDENTED, &reason) == ROMDX_WRITTEN);
    EXPECT(reason == NULL);
    written = file_bytes(output, &written_size);
    EXPECT(written && written_size == golden_size && memcmp(written, golden, golden_size) == 0);
    free(written);

    /* A directory is no file: 10 and the system's reason. */
    EXPECT(romdx_write_file(model, out_dir, ROMDX_LAYOUT_INDENTED, &reason) == ROMDX_NOT_OPENED);
    EXPECT(reason != NULL && reason[0] != '\0');
    /* The reason was allocated by the library, so it goes back through romdx_free, not through
       free. */
    romdx_free(reason);

    /* The bundled example loses nothing. */
    findings = romdx_findings_json(model);
    /* No findings still give a string, an empty JSON array with a line feed, and not NULL. */
    EXPECT(findings && strcmp(findings, "[]\n") == 0);
    romdx_free(findings);

    romdx_model_free(model);
    free(golden);
    free(input);
    free(golden_path);
    free(output);
}

static void test_buffer_and_findings(void)
{
    static const char document[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<MDX VERSION=\"4.0\"><ECU_DATA><DATA_IDENTIFIERS>\n"
        "  <DID ID=\"did_a\"><NAME>a</NAME><NUMBER>1</NUMBER><BYTE_SIZE>1</BYTE_SIZE></DID>\n"
        "</DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA></MDX>\n";
    romdx_errors* errors = NULL;
    /* The length leaves out the array's terminating zero, which is not part of the document. */
    romdx_model* model = romdx_read_buffer(document, sizeof document - 1, "mem.xml", ROMDX_READ_LENIENT, &errors);
    char* findings;
    char* data = NULL;
    size_t size = 0;

    EXPECT(model != NULL && errors == NULL);
    if (!model) return;
    findings = romdx_findings_json(model);
    EXPECT(findings != NULL);
    if (findings) {
        EXPECT(strstr(findings, "{\"file\": \"mem.xml\", \"line\": 3, \"column\": 3, \"kind\": \"mandatory-member-missing\", "
                                "\"severity\": \"warning\", \"path\": \"MDX \xE2\x80\xBA ECU_DATA \xE2\x80\xBA DATA_IDENTIFIERS "
                                "\xE2\x80\xBA DID[ID=did_a]\", \"message\": \"the mandatory DID_TYPE is missing; "
                                "'IDENTIFICATION' is written in its place\"}") != NULL);
        /* In the order of the input, as the converter lists them. */
        EXPECT(strstr(findings, "version-mismatch") != NULL &&
               strstr(findings, "version-mismatch") < strstr(findings, "mandatory-member-missing"));
        EXPECT(strstr(findings, "\"kind\": \"version-mismatch\"") != NULL);
    }
    romdx_free(findings);
    EXPECT(romdx_write_buffer(model, ROMDX_LAYOUT_COMPACT, &data, &size, NULL) == ROMDX_WRITTEN);
    /* The decimal 1 of the input is written as 0x0001, in four hexadecimal digits. */
    EXPECT(data && strstr(data, "<DID ID='did_a'><NAME>a</NAME><NUMBER>0x0001</NUMBER>") != NULL);
    romdx_free(data);
    romdx_model_free(model);

    /* Strict, the missing member is an error with its place. */
    model = romdx_read_buffer(document, sizeof document - 1, "mem.xml", ROMDX_READ_STRICT, &errors);
    EXPECT(model == NULL);
    EXPECT(romdx_errors_count(errors) == 1);
    /* The entry is dereferenced only when it is there; an index at or past the count gives NULL,
       as the check after this block shows. */
    if (romdx_errors_count(errors) == 1) {
        const romdx_error* error = romdx_errors_at(errors, 0);
        EXPECT(strcmp(error->file, "mem.xml") == 0 && error->line == 3 && error->column == 3);
        EXPECT(strcmp(romdx_errors_text(errors), "mem.xml:3:3: missing element 'DID_TYPE' in 'DID'\n") == 0);
    }
    EXPECT(romdx_errors_at(errors, 1) == NULL);
    romdx_errors_free(errors);
}

static void test_errors(const char* source_dir)
{
    char* broken = path_of(source_dir, "examples/broken.xml");
    char* missing = path_of(source_dir, "examples/no-such-file.xml");
    romdx_errors* errors = NULL;
    const romdx_error* error;

    EXPECT(romdx_read_file(broken, ROMDX_READ_LENIENT, &errors) == NULL);
    EXPECT(romdx_errors_count(errors) >= 1);
    error = romdx_errors_at(errors, 0);
    /* The error carries the path just as the caller passed it, with the place inside the file. */
    EXPECT(error && error->line == 4 && error->column == 21 && strcmp(error->file, broken) == 0);
    EXPECT(error && strcmp(error->message, "malformed XML: Start-end tags mismatch") == 0);
    romdx_errors_free(errors);

    EXPECT(romdx_read_file(missing, ROMDX_READ_LENIENT, &errors) == NULL);
    EXPECT(romdx_errors_count(errors) == 1 && romdx_errors_at(errors, 0)->line == 0);
    /* Freed before the variable is used again: the next failing read stores a new object over the
       pointer, and this one would leak. */
    romdx_errors_free(errors);

    /* Without a place for the errors they are only not kept. */
    EXPECT(romdx_read_buffer("<MDX", 4, NULL, ROMDX_READ_LENIENT, NULL) == NULL);
    EXPECT(romdx_read_buffer("<MDX", 4, NULL, ROMDX_READ_LENIENT, &errors) == NULL);
    /* A buffer read without a name is called <buffer> in the error text. Only these nine
       characters are compared, so the wording after them may change. */
    EXPECT(strncmp(romdx_errors_text(errors), "<buffer>:", 9) == 0);
    romdx_errors_free(errors);
    free(broken);
    free(missing);
}

static void test_wrong_arguments(void)
{
    /* Neither output starts as zero, so the check after the first call proves that a refused write
       clears both. */
    char* data = (char*)1;
    size_t size = 1;
    romdx_errors* errors = NULL;
    /* 20 is the exact length of the literal; change both together. */
    romdx_model* model = romdx_read_buffer("<MDX VERSION='3.0'/>", 20, NULL, ROMDX_READ_LENIENT, &errors);
    EXPECT(model != NULL);
    EXPECT(romdx_write_buffer(NULL, ROMDX_LAYOUT_INDENTED, &data, &size, NULL) == ROMDX_INVALID_ARGUMENT);
    EXPECT(data == NULL && size == 0);
    EXPECT(romdx_write_buffer(model, 3, &data, &size, NULL) == ROMDX_INVALID_ARGUMENT);
    EXPECT(romdx_write_file(model, NULL, ROMDX_LAYOUT_INDENTED, NULL) == ROMDX_INVALID_ARGUMENT);
    /* Even a missing path yields an error object with one entry, which the caller has to free. */
    EXPECT(romdx_read_file(NULL, ROMDX_READ_LENIENT, &errors) == NULL && romdx_errors_count(errors) == 1);
    romdx_errors_free(errors);
    EXPECT(romdx_findings_json(NULL) == NULL);
    EXPECT(romdx_errors_count(NULL) == 0 && romdx_errors_at(NULL, 0) == NULL);
    EXPECT(strcmp(romdx_version(), "0.1.0") == 0);
    /* The three release functions accept NULL, as free does, so callers may clean up without
       checks. */
    romdx_model_free(NULL);
    romdx_errors_free(NULL);
    romdx_free(NULL);
    romdx_model_free(model);
}

int main(int argc, char** argv)
{
    /* Exit code 2 stands for a run that could not be carried out, apart from 1 for failed
       expectations. */
    if (argc != 3) {
        fprintf(stderr, "usage: romdx_test SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    test_read_and_write(argv[1], argv[2]);
    test_buffer_and_findings();
    test_errors(argv[1]);
    test_wrong_arguments();
    if (failures) fprintf(stderr, "%d expectations failed\n", failures);
    return failures ? 1 : 0;
}
