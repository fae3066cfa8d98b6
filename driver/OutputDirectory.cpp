/*
 * Finds the directory an output file belongs in and creates what is missing of it.
 * EnsureOutputDirectory reduces the path to its directory part, stops if that already exists, and
 * otherwise logs and creates it level by level. Nothing throws on a failed creation: the first
 * error code travels back to the caller, which opens the file regardless.
 */
#include "driver/OutputDirectory.h"

#include "os/OsFileSystem.h"

#include "RoLogging/VLogging.h"

#include <cstdint>
#include <cwchar>

namespace NRoMDX30Writer {

namespace {

// Each module of the library registers the log group when the library is
// loaded and keeps its own id; this is the driver's.
const std::uint32_t kLogGroupId =
    NOrvaneSharedUtil::Logging::VLogging::GetInstance().GetOrCreateGroupId("GroupCaltor");

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

} // namespace

bool IsDirectory(const wchar_t* pPath) { return pPath != nullptr && NOs::IsExistingDirectory(pPath); }

std::wstring GetDirectoryPart(const wchar_t* pPath)
{
    if (!pPath) return std::wstring();
    std::wstring candidate;
    if (IsDirectory(pPath)) {
        candidate = pPath;
    } else {
        const std::wstring path(pPath);
        const std::size_t last = path.find_last_of(L"\\/");
        if (last != std::wstring::npos && last > 0) candidate = path.substr(0, last);
    }
    // The size test keeps a lone "/" and guards the size() - 2 index; "out//" becomes "out", while
    // "C:\" stays whole.
    while (candidate.size() > 1 && IsSeparator(candidate.back()) && candidate[candidate.size() - 2] != L':')
        candidate.pop_back();
    return candidate;
}

bool CreateDirectories(const wchar_t* pPath, int* pError)
{
    if (pError) *pError = 0;
    if (!pPath) return false;
    const std::size_t length = std::wcslen(pPath);
    const std::size_t nMaxPath = NOs::kMaxPathLength;
    if (nMaxPath != 0 && length >= nMaxPath) return false;
    if (length == 0) return false;
    std::wstring prefix;
    // Starting at 1 keeps a leading separator from giving an empty prefix. "/a/b" yields "/a" at i
    // = 2, then "/a/b" at i = length, so parents precede children.
    for (std::size_t i = 1; i <= length; ++i) {
        if (i < length && !IsSeparator(pPath[i])) continue;
        prefix.assign(pPath, i);
        if (NOs::PathExists(prefix.c_str())) continue;
        const int error = NOs::MakeDirectory(prefix.c_str());
        // Later failures often only follow from a missing parent, so the first error is kept.
        if (pError && *pError == 0) *pError = error;
    }
    // Judged by the final state, so true can accompany a nonzero *pError.
    return NOs::PathExists(pPath);
}

int EnsureOutputDirectory(const wchar_t* pPath)
{
    using NOrvaneSharedUtil::Logging::VDecoratedLogRecord;
    using NOrvaneSharedUtil::Logging::VLogging;
    namespace VLogLevel = NOrvaneSharedUtil::Logging::VLogLevel;

    const std::wstring directory = GetDirectoryPart(pPath);
    if (IsDirectory(directory.c_str())) return 0;
    VLogging& logging = VLogging::GetInstance();
    if (logging.IsEnabled()) {
        VDecoratedLogRecord record(static_cast<VLogLevel::VSeverityLevel>(3), kLogGroupId);
        record << L"Creating directory '" << directory.c_str() << L"'";
        logging.Log(record);
    }
    int error = 0;
    CreateDirectories(directory.c_str(), &error);
    return error;
}

} // namespace NRoMDX30Writer
