// The C interface (RoMDX30Writer/romdx.h) over the model sessions: every
// call catches what the C++ below it throws, so that no exception crosses
// into a C caller, and every text it returns is a copy the caller frees.
#include "RoMDX30Writer/romdx.h"

#include "VModelSession.h"

#include "RoMDX30Writer/RoMDX30WriterVersion.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

// Sole owner of one session, so deleting the handle ends it. Hand makes a handle only around a
// non-null session, which is why the calls below check the model but not pSession.
struct romdx_model {
    std::unique_ptr<NRoMDXApi::VModelSession> pSession;
};

// Handed out by pointer and left unchanged once ErrorsOf has filled it: changing a diagnostic's
// strings later could leave the views dangling.
struct romdx_errors {
    std::vector<NTools::VDiagnostic> diagnostics;
    std::vector<romdx_error> views; // point into diagnostics
    std::string text;
};

namespace {

// A copy in memory from malloc, so that romdx_free is free() whatever the
// caller's C runtime; null when there is none.
char* CopyOut(const std::string& text)
{
    // One byte more for the terminator. The copy goes by size, so a zero byte inside the text does
    // not cut it short.
    char* pCopy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!pCopy) return nullptr;
    std::memcpy(pCopy, text.data(), text.size());
    pCopy[text.size()] = '\0';
    return pCopy;
}

void SetReason(char** ppReason, const std::string& reason)
{
    // A null reason can therefore mean that no reason was given or that there was no memory to
    // copy it.
    if (ppReason) *ppReason = reason.empty() ? nullptr : CopyOut(reason);
}

romdx_errors* ErrorsOf(std::vector<NTools::VDiagnostic> diagnostics)
{
    romdx_errors* pErrors = new romdx_errors;
    pErrors->diagnostics = std::move(diagnostics);
    // The views are taken from the stored diagnostics. When the vector of views grows, only the
    // pointers move, not the strings they point to.
    for (const NTools::VDiagnostic& diagnostic : pErrors->diagnostics) {
        pErrors->views.push_back(
            {diagnostic.file.c_str(), diagnostic.line, diagnostic.column, diagnostic.message.c_str()});
        pErrors->text += diagnostic.file;
        if (diagnostic.line > 0)
            pErrors->text += ':' + std::to_string(diagnostic.line) + ':' + std::to_string(diagnostic.column);
        pErrors->text += ": " + diagnostic.message + '\n';
    }
    return pErrors;
}

// Hands out the session of a read, or its errors.
romdx_model* Hand(NRoMDXApi::VSessionRead read, romdx_errors** ppErrors)
{
    // Without a session the errors become the result. With one, read.errors is dropped and
    // *ppErrors stays null, as the read calls set it.
    if (!read.pSession) {
        if (ppErrors) *ppErrors = ErrorsOf(std::move(read.errors));
        return nullptr;
    }
    romdx_model* pModel = new romdx_model;
    pModel->pSession = std::move(read.pSession);
    return pModel;
}

// The errors of a read that could not be made at all.
romdx_model* Failed(romdx_errors** ppErrors, const std::string& name, const std::string& message)
{
    if (!ppErrors) return nullptr;
    *ppErrors = nullptr;
    // This runs inside the callers' catch handlers, where nothing would catch a second exception.
    // If the error object cannot be built, the caller gets a null model and null errors.
    try {
        *ppErrors = ErrorsOf({NTools::VDiagnostic{name, 0, 0, message}});
    } catch (...) {
    }
    return nullptr;
}

bool ValidLayout(int layout) { return layout >= ROMDX_LAYOUT_COMPACT && layout <= ROMDX_LAYOUT_INDENTED; }

} // namespace

extern "C" {

romdx_model* romdx_read_file(const char* path, int flags, romdx_errors** errors)
{
    // Cleared before anything can fail, so the caller may pass it to romdx_errors_free whatever
    // the outcome.
    if (errors) *errors = nullptr;
    if (!path) return Failed(errors, "", "no path was given");
    try {
        NRoMDXApi::VReadOptions options;
        // Only this bit is looked at; other bits in flags are ignored without an error.
        options.strict = (flags & ROMDX_READ_STRICT) != 0;
        return Hand(NRoMDXApi::VModelSession::ReadFile(path, options), errors);
    } catch (const std::bad_alloc&) {
        return Failed(errors, path, "out of memory");
    } catch (const std::exception& error) {
        return Failed(errors, path, error.what());
    }
}

romdx_model* romdx_read_buffer(const char* data, size_t size, const char* name, int flags, romdx_errors** errors)
{
    if (errors) *errors = nullptr;
    const std::string shown = name ? name : "<buffer>";
    // Null data with size 0 is accepted as an empty buffer and passed on below as "".
    if (!data && size > 0) return Failed(errors, shown, "no data was given");
    try {
        NRoMDXApi::VReadOptions options;
        options.strict = (flags & ROMDX_READ_STRICT) != 0;
        return Hand(NRoMDXApi::VModelSession::ReadBuffer(data ? data : "", size, shown, options), errors);
    } catch (const std::bad_alloc&) {
        return Failed(errors, shown, "out of memory");
    } catch (const std::exception& error) {
        return Failed(errors, shown, error.what());
    }
}

void romdx_model_free(romdx_model* model) { delete model; }

size_t romdx_errors_count(const romdx_errors* errors) { return errors ? errors->views.size() : 0; }

// An index past the end gives null. The entry belongs to the errors object and is valid until
// romdx_errors_free.
const romdx_error* romdx_errors_at(const romdx_errors* errors, size_t index)
{
    return errors && index < errors->views.size() ? &errors->views[index] : nullptr;
}

// Points into the errors object, or at a literal when there is none, so it must not go to
// romdx_free.
const char* romdx_errors_text(const romdx_errors* errors) { return errors ? errors->text.c_str() : ""; }

void romdx_errors_free(romdx_errors* errors) { delete errors; }

int romdx_write_file(romdx_model* model, const char* path, int layout, char** reason)
{
    if (reason) *reason = nullptr;
    if (!model || !path || !ValidLayout(layout)) return ROMDX_INVALID_ARGUMENT;
    try {
        const NRoMDXApi::VFileWrite written = model->pSession->WriteFile(path, layout);
        if (written.nResult != ROMDX_WRITTEN) SetReason(reason, written.outcome.reason);
        return written.nResult;
    } catch (const std::bad_alloc&) {
        SetReason(reason, "out of memory");
    } catch (const std::exception& error) {
        SetReason(reason, error.what());
    }
    // Reached only from the handlers above, when the session threw instead of returning a result.
    return ROMDX_FAILED;
}

int romdx_write_buffer(romdx_model* model, int layout, char** data, size_t* size, char** reason)
{
    // The outputs are cleared before the arguments are checked, so even ROMDX_INVALID_ARGUMENT
    // leaves them defined. Here data and size are required, while reason may be null.
    if (reason) *reason = nullptr;
    if (data) *data = nullptr;
    if (size) *size = 0;
    if (!model || !data || !size || !ValidLayout(layout)) return ROMDX_INVALID_ARGUMENT;
    try {
        const std::string bytes = model->pSession->Document(layout);
        *data = CopyOut(bytes);
        // CopyOut reports lack of memory by null; throwing shares the handler below. The size is
        // set only after this, without the terminator, so a failure leaves null and 0.
        if (!*data) throw std::bad_alloc();
        *size = bytes.size();
        return ROMDX_WRITTEN;
    } catch (const std::bad_alloc&) {
        SetReason(reason, "out of memory");
    } catch (const std::exception& error) {
        SetReason(reason, error.what());
    }
    return ROMDX_FAILED;
}

char* romdx_findings_json(const romdx_model* model)
{
    // Null stands alike for no model, no memory and a session that threw.
    if (!model) return nullptr;
    try {
        return CopyOut(model->pSession->FindingsJson());
    } catch (...) {
        return nullptr;
    }
}

// For the texts made by CopyOut only. Models and errors come from new and have free functions of
// their own.
void romdx_free(void* pointer) { std::free(pointer); }

const char* romdx_version(void) { return ROMDX30WRITER_VERSION; }

} // extern "C"
