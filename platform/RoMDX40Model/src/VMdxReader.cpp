// The reader's face: files and buffers in, a model or errors out. The read
// itself is VMdxReaderSession.h's.
#include "RoMDX40Model/VMdxReader.h"

#include "OsMemory.h"
#include "VMdxReaderPlan.h"
#include "VMdxReaderSession.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>

namespace NMDX40 {

namespace {

// Places are kept as 32-bit offsets.
constexpr std::uint64_t kMaxInput = std::numeric_limits<std::uint32_t>::max();

// Reads into `result` (errors, positions, fill-ins) and returns the root, or
// null when the input has errors.
std::unique_ptr<VMdxElement> ReadOwnedBuffer(const VMdxReaderOptions& options, std::unique_ptr<char[]> pBuffer, std::size_t nSize,
                                             const std::string& fileName, const VMdxClassInfo* pExpectedRoot,
                                             VMdxReadResult& result)
{
    if (nSize >= kMaxInput) {
        result.errors.push_back({fileName, 0, 0, "the input is larger than 4 GiB"});
        return nullptr;
    }
    std::unique_ptr<VMdxElement> pRoot;
    try {
        NReader::VReadSession session(options, fileName, pBuffer.get(), nSize, result);
        pRoot = session.Read(pExpectedRoot);
    } catch (const std::bad_alloc&) {
        pRoot.reset();
        result.errors.push_back({fileName, 0, 0, "out of memory"});
        result.outOfMemory = true;
    }
    // They point into the model.
    if (!pRoot) {
        result.positions.Clear();
        result.filledIn.clear();
        result.droppedMarkup.clear();
        result.nFilledInNotKept = 0;
    } else {
        result.positions.Index();
    }
    return pRoot;
}

VMdxReadResult ReadModel(const VMdxReaderOptions& options, std::unique_ptr<char[]> pBuffer, std::size_t nSize,
                         const std::string& fileName)
{
    const VMdxClassInfo& root = VMdxSchema::Instance().Of(VMdxTagEnum::VMdx);
    VMdxReadResult result;
    std::unique_ptr<VMdxElement> pRoot = ReadOwnedBuffer(options, std::move(pBuffer), nSize, fileName, &root, result);
    result.pModel.reset(static_cast<VMdx*>(pRoot.release()));
    return result;
}

VMdxReadResult Failure(const std::string& fileName, const char* pMessage)
{
    VMdxReadResult result;
    result.errors.push_back({fileName, 0, 0, pMessage});
    return result;
}

VMdxReadResult OutOfMemory(const std::string& fileName)
{
    VMdxReadResult result = Failure(fileName, "out of memory");
    result.outOfMemory = true;
    return result;
}

// Room for an input of nSize bytes and the terminating NUL the scanner stops
// at; it is written in full right away, so its pages are made in one go.
std::unique_ptr<char[]> NewInputBuffer(std::size_t nSize)
{
    std::unique_ptr<char[]> pBuffer(new char[nSize + 1]);
    NOsMemory::Populate(pBuffer.get(), nSize + 1);
    pBuffer[nSize] = 0;
    return pBuffer;
}

std::unique_ptr<char[]> CopyOf(const char* pData, std::size_t nSize)
{
    std::unique_ptr<char[]> pCopy = NewInputBuffer(nSize);
    if (nSize) std::memcpy(pCopy.get(), pData, nSize);
    return pCopy;
}

} // namespace

std::string VMdxReadError::ToString() const
{
    if (nLine == 0) return fileName + ": " + message;
    return fileName + ":" + std::to_string(nLine) + ":" + std::to_string(nColumn) + ": " + message;
}

void VMdxSourcePositions::Index()
{
    if (!mSorted) SortByAddress();
    mSorted = true;
    mEntries.shrink_to_fit();
}

// Objects come from slabs one after the other, but a part that lives inside
// its owner is read after the owner's earlier children: the entries are
// nearly, not wholly, in address order. A radix sort over the bits in which
// the addresses differ takes two or three passes whatever the order.
void VMdxSourcePositions::SortByAddress()
{
    if (mEntries.size() < 2) return;
    auto address = [](const VEntry& entry) { return reinterpret_cast<std::uintptr_t>(entry.pElement); };
    std::uintptr_t nLowest = address(mEntries.front()), nHighest = nLowest;
    for (const VEntry& entry : mEntries) {
        nLowest = std::min(nLowest, address(entry));
        nHighest = std::max(nHighest, address(entry));
    }
    constexpr unsigned int kDigitBits = 16;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    std::vector<VEntry> other(mEntries.size());
    std::vector<std::size_t> starts(kDigits);
    for (unsigned int nShift = 0; nShift < sizeof(std::uintptr_t) * 8 && ((nHighest - nLowest) >> nShift) != 0; nShift += kDigitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const VEntry& entry : mEntries) ++starts[((address(entry) - nLowest) >> nShift) & (kDigits - 1)];
        std::size_t nAt = 0;
        for (std::size_t& nStart : starts) {
            const std::size_t nCount = nStart;
            nStart = nAt;
            nAt += nCount;
        }
        for (const VEntry& entry : mEntries) other[starts[((address(entry) - nLowest) >> nShift) & (kDigits - 1)]++] = entry;
        mEntries.swap(other);
    }
}

VMdxReader::VMdxReader(VMdxReaderOptions options) : mOptions(options)
{
    if (mOptions.nMaxDepth < 1) mOptions.nMaxDepth = 1;
    if (mOptions.nMaxErrors < 1) mOptions.nMaxErrors = 1;
}

VMdxReadResult VMdxReader::ReadFile(const std::filesystem::path& path) const
{
    const std::string fileName = path.u8string();
    auto failure = [&fileName](const char* pMessage) { return Failure(fileName, pMessage); };
    // The system's reason, as the C library left it after the failed call:
    // "cannot open the file: Permission denied".
    auto failureWithReason = [&fileName](const char* pMessage, int nError) {
        const std::string message = nError != 0 ? std::string(pMessage) + ": " + std::strerror(nError) : pMessage;
        return Failure(fileName, message.c_str());
    };
    // Asked before opening: Windows refuses to open a directory at all, and
    // opening a pipe waits for a writer.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return failure("cannot read the file: it is not a regular file");
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return failureWithReason("cannot open the file", errno);
    if (!std::filesystem::is_regular_file(path, error)) return failure("cannot read the file: it is not a regular file");
    file.seekg(0, std::ios::end);
    const std::streamoff nLength = file.tellg();
    file.seekg(0, std::ios::beg);
    if (nLength < 0) return failure("cannot read the file");
    if (static_cast<std::uint64_t>(nLength) >= kMaxInput) return failure("the input is larger than 4 GiB");
    const std::size_t nSize = static_cast<std::size_t>(nLength);
    std::unique_ptr<char[]> pBuffer;
    try {
        pBuffer = NewInputBuffer(nSize);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(fileName);
    }
    errno = 0;
    if (nSize && !file.read(pBuffer.get(), static_cast<std::streamsize>(nSize)))
        return failureWithReason("cannot read the file", errno);
    return ReadModel(mOptions, std::move(pBuffer), nSize, fileName);
}

VMdxReadResult VMdxReader::ReadBuffer(const char* pData, std::size_t nSize, const std::string& fileName) const
{
    try {
        return ReadModel(mOptions, CopyOf(pData, nSize), nSize, fileName);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(fileName);
    }
}

VMdxElementReadResult VMdxReader::ReadElementBuffer(const char* pData, std::size_t nSize, const std::string& fileName) const
{
    try {
        VMdxReadResult result;
        std::unique_ptr<VMdxElement> pRoot = ReadOwnedBuffer(mOptions, CopyOf(pData, nSize), nSize, fileName, nullptr, result);
        return {std::move(pRoot), std::move(result.errors)};
    } catch (const std::bad_alloc&) {
        return {nullptr, {{fileName, 0, 0, "out of memory"}}};
    }
}

std::vector<std::string> VMdxReader::TableClashes()
{
    return NReader::VReadPlan::Instance().Clashes();
}

} // namespace NMDX40
