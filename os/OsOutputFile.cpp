#include "os/OsFileSystem.h"
#include "os/OsInternal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>

namespace NRoMDX30Writer {
namespace NOs {

namespace {

// Large enough that writes cost nothing next to the conversion, small enough
// not to weigh on the memory of a small document.
constexpr std::size_t kChunkBytes = 256u << 10;

// The chunk of the last closed file, kept for the next one: a fresh 256 KiB
// buffer per document is a cost every Write would pay again.
struct VSpareChunk {
    std::mutex mutex;
    std::unique_ptr<char[]> pChunk;
};

VSpareChunk& SpareChunk()
{
    static VSpareChunk spare;
    return spare;
}

void TakeChunk(std::unique_ptr<char[]>& pChunk)
{
    if (pChunk) return;
    {
        VSpareChunk& spare = SpareChunk();
        const std::lock_guard<std::mutex> lock(spare.mutex);
        pChunk.swap(spare.pChunk);
    }
    // Not cleared: a fresh chunk's pages are then made only as far as bytes
    // come, which for a document written from its pieces is a page or two.
    if (!pChunk) pChunk.reset(new char[kChunkBytes]);
}

void GiveBackChunk(std::unique_ptr<char[]>& pChunk) noexcept
{
    if (!pChunk) return;
    VSpareChunk& spare = SpareChunk();
    const std::lock_guard<std::mutex> lock(spare.mutex);
    if (!spare.pChunk) spare.pChunk.swap(pChunk);
}

// A few random bits for temporary names: they need not be secret (the file
// is created exclusively), only unlikely to meet another writer's.
std::uint32_t NameBits()
{
    static std::atomic<std::uint32_t> counter{0};
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<std::uint64_t>(NInternal::ProcessId()) << 32;
    x += 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<std::uint32_t>(x);
}

template <class Char>
std::basic_string<Char> Hex8(std::uint32_t value)
{
    std::basic_string<Char> text(8, Char('0'));
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = Char("0123456789abcdef"[value & 15]);
    return text;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsUtf16Continuation(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsContinuation(char c) { return IsUtf8Continuation(c); }
// Where wchar_t has 32 bits a name holds no surrogates, and this never cuts.
bool IsContinuation(wchar_t c) { return IsUtf16Continuation(c); }

template <class Char>
std::basic_string<Char> MakeTemporaryName(const std::basic_string<Char>& baseName, std::size_t nNameMax,
                                          const char* pSuffix)
{
    std::size_t nKeep = baseName.size();
    if (nKeep + NInternal::kTemporaryNameAdds > nNameMax) {
        nKeep = nNameMax > NInternal::kTemporaryNameAdds ? nNameMax - NInternal::kTemporaryNameAdds : 0;
        // Never cut a character in two.
        while (nKeep > 0 && IsContinuation(baseName[nKeep])) --nKeep;
    }
    std::basic_string<Char> name(1, Char('.'));
    name.append(baseName, 0, nKeep);
    name += Char('.');
    name += Hex8<Char>(NameBits());
    for (const char* p = pSuffix; *p; ++p) name += Char(*p);
    return name;
}

} // namespace

namespace NInternal {

std::string TemporaryName(const std::string& baseName, std::size_t nNameMax, const char* pSuffix)
{
    return MakeTemporaryName(baseName, nNameMax, pSuffix);
}

std::wstring TemporaryName(const std::wstring& baseName, std::size_t nNameMax, const char* pSuffix)
{
    return MakeTemporaryName(baseName, nNameMax, pSuffix);
}

} // namespace NInternal

bool IsTemporaryFileName(const std::string& name) noexcept
{
    if (name.size() < NInternal::kTemporaryNameAdds || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    const std::size_t nDot = name.size() - 13;
    if (name[nDot] != '.') return false;
    for (std::size_t i = nDot + 1; i < nDot + 9; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
    return true;
}

std::string ReasonText(int error)
{
    // The common reasons in the words POSIX systems use, so messages read the
    // same on every platform.
    switch (error) {
    case 0: return std::string();
    case EACCES: return "Permission denied";
    case EPERM: return "Operation not permitted";
    case ENOSPC: return "No space left on device";
    case ENAMETOOLONG: return "File name too long";
    case EISDIR: return "Is a directory";
    case ENOENT: return "No such file or directory";
    case ENOTDIR: return "Not a directory";
    case EROFS: return "Read-only file system";
    case EEXIST: return "File exists";
    case ENOMEM: return "Cannot allocate memory";
    case EIO: return "Input/output error";
    case EBADF: return "Bad file descriptor";
#if defined(EDQUOT)
    case EDQUOT: return "Disk quota exceeded";
#endif
#if defined(ELOOP)
    case ELOOP: return "Too many levels of symbolic links";
#endif
#if defined(EFBIG)
    case EFBIG: return "File too large";
#endif
#if defined(EPIPE)
    case EPIPE: return "Broken pipe";
#endif
    default: return std::strerror(error);
    }
}

bool VOutputFile::IsOpen() const noexcept { return HasHandle() || mInMemory; }

VOutputFile::~VOutputFile()
{
    Discard();
    GiveBackChunk(mpChunk);
}

bool VOutputFile::Open(const wchar_t* pPath) { return Open(pPath, VOptions()); }

void VOutputFile::Begin(const VOptions& options)
{
    Discard();
    mOptions = options;
    mFailed = false;
    mError = 0;
    mBytesWritten = 0;
    mKeptCopy.clear();
    mWarnings.clear();
    mRefusedLink.clear();
    mRefusedOwner.clear();
    mMode = VMode::None;
}

bool VOutputFile::Opened(bool opened)
{
    if (!opened) {
        Discard();
        return false;
    }
    TakeChunk(mpChunk);
    mChunkSize = 0;
    return true;
}

bool VOutputFile::Open(const wchar_t* pPath, const VOptions& options)
{
    Begin(options);
    if (!pPath || !*pPath) {
        Fail(ENOENT);
        return false;
    }
    return Opened(OpenTarget(pPath));
}

bool VOutputFile::OpenDescriptor(int descriptor, const VOptions& options)
{
    Begin(options);
    return Opened(OpenTargetDescriptor(descriptor));
}

bool VOutputFile::Write(const char* pBytes, std::size_t nBytes)
{
    if (!IsOpen() || mFailed) return false;
    if (!mOptions.expandLineFeeds) return WriteAsIs(pBytes, nBytes);
    const char* p = pBytes;
    const char* const pEnd = pBytes + nBytes;
    while (p < pEnd) {
        // Copy up to the next LF or as much as fits, whichever comes first;
        // an LF goes out as CR LF and needs two bytes of room.
        if (kChunkBytes - mChunkSize < 2 && !FlushChunk()) return false;
        const std::size_t nRoom = kChunkBytes - mChunkSize - 1;
        const std::size_t nLeft = static_cast<std::size_t>(pEnd - p);
        const std::size_t nScan = nLeft < nRoom ? nLeft : nRoom;
        const char* pLineFeed = static_cast<const char*>(std::memchr(p, '\n', nScan));
        const std::size_t nRun = pLineFeed ? static_cast<std::size_t>(pLineFeed - p) : nScan;
        char* pOut = mpChunk.get() + mChunkSize;
        std::memcpy(pOut, p, nRun);
        mChunkSize += nRun;
        p += nRun;
        if (pLineFeed) {
            pOut[nRun] = '\r';
            pOut[nRun + 1] = '\n';
            mChunkSize += 2;
            ++p;
        }
    }
    return !mFailed;
}

bool VOutputFile::WriteAsIs(const char* pBytes, std::size_t nBytes)
{
    if (!IsOpen() || mFailed) return false;
    if (kChunkBytes - mChunkSize < nBytes && !FlushChunk()) return false;
    if (nBytes >= kChunkBytes) return WriteOut(pBytes, nBytes);
    std::memcpy(mpChunk.get() + mChunkSize, pBytes, nBytes);
    mChunkSize += nBytes;
    return true;
}

bool VOutputFile::FlushChunk()
{
    const std::size_t nBytes = mChunkSize;
    mChunkSize = 0;
    if (nBytes != 0 && !mFailed) WriteOut(mpChunk.get(), nBytes);
    return !mFailed;
}

bool VOutputFile::Commit()
{
    if (mMode == VMode::None) return false;
    FlushChunk();
    const bool ok = !mFailed && PutInPlace();
    Discard();
    return ok;
}

void VOutputFile::Fail(int error) noexcept
{
    if (!mFailed || mError == 0) mError = error;
    mFailed = true;
}

std::string VOutputFile::FailureReason() const
{
    if (!mFailed) return std::string();
    std::string reason = mError != 0 ? ReasonText(mError) : std::string("unknown error");
    // A link someone else may have put there to send the document elsewhere.
    if (!mRefusedLink.empty())
        reason = "the link '" + mRefusedLink + "' belongs to " + mRefusedOwner +
                 ", in a shared directory, and is not followed: " + reason;
    if (!mKeptCopy.empty()) reason += "; the old content is kept in '" + mKeptCopy + "'";
    return reason;
}

bool VOutputFile::WriteOut(const char* pBytes, std::size_t nBytes)
{
    if (mInMemory) {
        mMemory.append(pBytes, nBytes);
        mBytesWritten += nBytes;
        return true;
    }
    return WriteNative(pBytes, nBytes);
}

void VOutputFile::Discard() noexcept
{
    CloseAll();
    mInMemory = false;
    std::string().swap(mMemory);
    RemoveTemporary();
    mChunkSize = 0;
    mMode = VMode::None;
}

} // namespace NOs
} // namespace NRoMDX30Writer
