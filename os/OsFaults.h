#pragma once
// The fault seam of the OS layer: before each system call the layer asks
// Hit whether the call is to fail, and with which error. Only the copy of the
// layer the tests link (target RoMDX30OsFaults, ROMDX_FAULT_INJECTION) can
// answer anything but 0: everywhere else Hit is a constant 0 and each call
// compiles to the bare system call. A test sets up what fails with
// VInjection, the way a test file system fails a chosen operation.
#include <cstddef>
#include <cstdint>

namespace NRoMDX30Writer {
namespace NOs {
namespace NFault {

// The kinds of call the seam knows: POSIX forms; Windows forms.
enum class VCall : unsigned char {
    Open,           // open; CreateFileW
    Write,          // write, pwrite; WriteFile
    Read,           // pread; ReadFile
    Sync,           // fsync of a file; FlushFileBuffers
    SyncDirectory,  // fsync of a directory
    Rename,         // rename; MoveFileExW
    Owner,          // fchown
    Mode,           // fchmod
    Reserve,        // fallocate
    Truncate,       // ftruncate; SetEndOfFile
    Status,         // stat, lstat, fstat, readlink; GetFileAttributesW
    AttributeList,  // flistxattr
    AttributeRead,  // fgetxattr
    AttributeWrite, // fsetxattr
    MakeDirectory,  // mkdir; CreateDirectoryW
    Close,          // close; CloseHandle
};
constexpr std::size_t kCallKinds = 16;

#if defined(ROMDX_FAULT_INJECTION)

// The error the calling thread's next call of this kind is to fail with;
// 0: make the call.
int Hit(VCall call) noexcept;

// "fsync", "rename": the POSIX name of a kind, for messages.
const char* CallName(VCall call) noexcept;

// While one lives, each call the calling thread makes through the seam is
// counted, and the nth call of one kind fails, once, with the chosen error
// (the call is then not made; a close still releases its descriptor, as
// Linux does whatever close answers). One at a time per thread.
class VInjection {
public:
    // Counts, fails nothing.
    VInjection() noexcept;
    // Fails the nth call of `call` from now on (1: the next one) with `error`.
    VInjection(VCall call, std::uint64_t nth, int error) noexcept;
    ~VInjection();
    VInjection(const VInjection&) = delete;
    VInjection& operator=(const VInjection&) = delete;

    // The calls made so far, in order (the first kMaxRecorded of them).
    static constexpr std::size_t kMaxRecorded = 4096;
    std::size_t Count() const noexcept;
    VCall At(std::size_t i) const noexcept;
    // Whether the chosen call was reached, and failed.
    bool Injected() const noexcept;
};

#else

constexpr int Hit(VCall) noexcept { return 0; }

#endif

} // namespace NFault
} // namespace NOs
} // namespace NRoMDX30Writer
