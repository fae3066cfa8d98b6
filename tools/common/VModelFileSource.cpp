#include "VModelFileSource.h"

#include "OsConsole.h"

#include "RoMDX40Model/VMdxReader.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace NTools {

std::string InputName(const std::string& input)
{
    return input == kStandardInput ? std::string("<stdin>") : input;
}

VReadResult VModelFileSource::Read(const std::string& path, const VReadRequest& request)
{
    NMDX40::VMdxReaderOptions options;
    options.strict = request.strict;
    options.nMaxErrors = request.nMaxErrors;
    options.nMaxFilledIn = request.nMaxFilledIn;
    options.recordPositions = true;
    const NMDX40::VMdxReader reader(options);
    NMDX40::VMdxReadResult read;
    if (path == kStandardInput) {
        std::string document;
        std::string reason;
        // On failure, whatever was read so far is dropped and not parsed.
        if (!NOs::ReadStandardInput(document, reason)) {
            VReadResult result;
            result.unreadable = true;
            result.errors.push_back(
                {InputName(path), 0, 0, "cannot read standard input" + (reason.empty() ? "" : ": " + reason)});
            return result;
        }
        read = reader.ReadBuffer(document.data(), document.size(), InputName(path));
    } else {
        // The path is UTF-8; a path made straight from the string would be read in the active code
        // page on Windows.
        read = reader.ReadFile(std::filesystem::u8path(path));
    }

    VReadResult result;
    // Moved out here, so the test for an unreadable file further down has to ask result.pModel,
    // not read.pModel.
    result.pModel = std::move(read.pModel);
    // The reader's last error says it; the caller says it in its own words.
    result.outOfMemory = read.outOfMemory;
    if (read.outOfMemory && !read.errors.empty()) read.errors.pop_back();
    for (const NMDX40::VMdxReadError& error : read.errors)
        // Named as the user spelled it, so every message of one input begins alike.
        result.errors.push_back({InputName(path), error.nLine, error.nColumn, error.message});
    result.nErrorsNotKept = read.nErrorsNotKept;
    // The reader's words for a file it could not take in at all.
    result.unreadable = !result.pModel && result.errors.size() == 1 && result.errors[0].line == 0 &&
                        (result.errors[0].message.rfind("cannot open the file", 0) == 0 ||
                         result.errors[0].message.rfind("cannot read the file", 0) == 0);
    result.positions = std::move(read.positions);
    result.filledIn = std::move(read.filledIn);
    result.nFilledInNotKept = read.nFilledInNotKept;
    result.droppedMarkup = std::move(read.droppedMarkup);
    result.nDroppedMarkupNotKept = read.nDroppedMarkupNotKept;
    return result;
}

} // namespace NTools
