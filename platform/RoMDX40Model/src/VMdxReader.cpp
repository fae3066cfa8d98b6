// The reader's face: files and buffers in, a model or errors out. The read
// itself is VMdxReaderSession.h's.
#include "RoMDX40Model/VMdxReader.h"

#include "VMdxReaderPlan.h"
#include "VMdxReaderSession.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>

namespace NMDX40 {

namespace {

// Places are kept as 32-bit offsets.
constexpr std::uint64_t kMaxInput = std::numeric_limits<std::uint32_t>::max();

VMdxElementReadResult ReadOwnedBuffer(const VMdxReaderOptions& options, std::unique_ptr<char[]> pBuffer, std::size_t nSize,
                                      const std::string& fileName, const VMdxClassInfo* pExpectedRoot)
{
    VMdxElementReadResult result;
    if (nSize >= kMaxInput) {
        result.errors.push_back({fileName, 0, 0, "the input is larger than 4 GiB"});
        return result;
    }
    try {
        NReader::VReadSession session(options, fileName, pBuffer.get(), nSize);
        result.pElement = session.Read(pExpectedRoot);
        result.errors = std::move(session.Errors());
    } catch (const std::bad_alloc&) {
        result.pElement.reset();
        result.errors.push_back({fileName, 0, 0, "out of memory"});
    }
    return result;
}

VMdxReadResult ToModelResult(VMdxElementReadResult read)
{
    VMdxReadResult result;
    result.pModel.reset(static_cast<VMdx*>(read.pElement.release()));
    result.errors = std::move(read.errors);
    return result;
}

std::unique_ptr<char[]> CopyOf(const char* pData, std::size_t nSize)
{
    std::unique_ptr<char[]> pCopy(new char[nSize + 1]);
    if (nSize) std::memcpy(pCopy.get(), pData, nSize);
    pCopy[nSize] = 0;
    return pCopy;
}

} // namespace

std::string VMdxReadError::ToString() const
{
    if (nLine == 0) return fileName + ": " + message;
    return fileName + ":" + std::to_string(nLine) + ":" + std::to_string(nColumn) + ": " + message;
}

VMdxReader::VMdxReader(VMdxReaderOptions options) : mOptions(options)
{
    if (mOptions.nMaxDepth < 1) mOptions.nMaxDepth = 1;
    if (mOptions.nMaxErrors < 1) mOptions.nMaxErrors = 1;
}

VMdxReadResult VMdxReader::ReadFile(const std::filesystem::path& path) const
{
    const std::string fileName = path.u8string();
    auto failure = [&fileName](const char* pMessage) { return ToModelResult({nullptr, {{fileName, 0, 0, pMessage}}}); };
    // Asked before opening: Windows refuses to open a directory at all, and
    // opening a pipe waits for a writer.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return failure("cannot read the file: it is not a regular file");
    std::ifstream file(path, std::ios::binary);
    if (!file) return failure("cannot open the file");
    if (!std::filesystem::is_regular_file(path, error)) return failure("cannot read the file: it is not a regular file");
    file.seekg(0, std::ios::end);
    const std::streamoff nLength = file.tellg();
    file.seekg(0, std::ios::beg);
    if (nLength < 0) return failure("cannot read the file");
    if (static_cast<std::uint64_t>(nLength) >= kMaxInput) return failure("the input is larger than 4 GiB");
    const std::size_t nSize = static_cast<std::size_t>(nLength);
    std::unique_ptr<char[]> pBuffer;
    try {
        pBuffer.reset(new char[nSize + 1]);
    } catch (const std::bad_alloc&) {
        return failure("out of memory");
    }
    if (nSize && !file.read(pBuffer.get(), static_cast<std::streamsize>(nSize))) return failure("cannot read the file");
    pBuffer[nSize] = 0;
    const VMdxClassInfo& root = VMdxSchema::Instance().Of(VMdxTagEnum::VMdx);
    return ToModelResult(ReadOwnedBuffer(mOptions, std::move(pBuffer), nSize, fileName, &root));
}

VMdxReadResult VMdxReader::ReadBuffer(const char* pData, std::size_t nSize, const std::string& fileName) const
{
    const VMdxClassInfo& root = VMdxSchema::Instance().Of(VMdxTagEnum::VMdx);
    try {
        return ToModelResult(ReadOwnedBuffer(mOptions, CopyOf(pData, nSize), nSize, fileName, &root));
    } catch (const std::bad_alloc&) {
        return ToModelResult({nullptr, {{fileName, 0, 0, "out of memory"}}});
    }
}

VMdxElementReadResult VMdxReader::ReadElementBuffer(const char* pData, std::size_t nSize, const std::string& fileName) const
{
    try {
        return ReadOwnedBuffer(mOptions, CopyOf(pData, nSize), nSize, fileName, nullptr);
    } catch (const std::bad_alloc&) {
        return {nullptr, {{fileName, 0, 0, "out of memory"}}};
    }
}

std::vector<std::string> VMdxReader::TableClashes()
{
    return NReader::VReadPlan::Instance().Clashes();
}

} // namespace NMDX40
