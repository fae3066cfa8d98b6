#pragma once
// What the tests of output files share: documents and inputs of a chosen
// size, and (POSIX) child processes that write while the test looks on: one
// is signalled the moment a file appears, acts as a second user, or has a
// file size limit; and the directories such a test looks at.
#include "RoMDX40Model/MdxModel.h"
#include "support/TestSupport.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <sys/stat.h>
#  include <sys/types.h>
#endif

namespace NTest {

// A model whose indented document has about nBytes (ECU names of 200
// characters, each a line of its own).
std::unique_ptr<NMDX40::VMdx> ModelOfSize(std::size_t nBytes);
// An MDX 4.0 input file of about nBytes in the same shape, for the converter.
std::string InputOfSize(std::size_t nBytes);

// Writes a file whole (made or emptied first).
void PutFile(const std::string& path, const std::string& content);
// nBytes of text that no document looks like, different at every position
// (a shifted copy of a part would not compare equal).
std::string OldContent(std::size_t nBytes);

#if !defined(_WIN32)

// The second user tests act as when they run as root.
constexpr unsigned kNobody = 65534;

// How a child process starts.
struct VChildSetup {
    std::string directory;                          // working directory; empty: the test's own
    std::string standardOutput;                     // a file for descriptor 1, emptied first (">"); empty: /dev/null
    bool appendOutput = false;                      // standardOutput opened as ">>" would, not emptied
    int outputDescriptor = -1;                      // an open descriptor as descriptor 1 instead (a terminal)
    std::string standardError;                      // a file for descriptor 2; empty: /dev/null
    std::map<std::string, std::string> environment; // set in the child
    long long fileSizeLimit = -1;                   // RLIMIT_FSIZE in bytes; -1: unchanged
    bool asNobody = false;                          // the child becomes user and group nobody first (the test is root)
};

// One child process, killed and reaped when the object goes if it still runs.
// No core files: a signal that dumps core must not leave one where the test
// looks for files left behind.
class VChild {
public:
    // Forks; the child applies `setup` and ends with what `body` returns.
    VChild(const VChildSetup& setup, const std::function<int()>& body);
    // Forks and executes a program; arguments[0] is its path.
    VChild(const VChildSetup& setup, const std::vector<std::string>& arguments);
    ~VChild();
    VChild(const VChild&) = delete;
    VChild& operator=(const VChild&) = delete;

    pid_t Pid() const { return mPid; }
    // False once the child has ended; Wait() then returns at once.
    bool Running();
    void Signal(int signal);
    // The child's wait status.
    int Wait();
    // Looks at `directory` as fast as it can while the child runs, until an
    // entry's name `matches` (and `ready` says the entry is far enough, when
    // given); that name, or empty when the child ended first or after 20 s.
    std::string AwaitEntry(const std::string& directory, const std::function<bool(const std::string&)>& matches,
                           const std::function<bool(const std::string& path)>& ready = nullptr);

private:
    void Start(const VChildSetup& setup, const std::function<int()>& body);
    pid_t mPid = -1;
    bool mEnded = false;
    int mStatus = 0;
};

// "exit 3", "signal 9" for a wait status.
std::string StatusText(int status);

// What stat (follow) or lstat says of a path; zeros when it says nothing.
struct stat StatusOf(const std::string& path, bool follow = true);

// Every entry below a directory by its relative path, links not followed:
// "file <mode> <content>", "link <target>", "directory <mode>" or "other".
std::map<std::string, std::string> Snapshot(const std::string& directory);

// Whether `entry` is a scratch name the output file makes beside `target`:
// "." + target + "." + 8 hex digits + suffix (".tmp" or ".old").
bool IsScratchNameOf(const std::string& entry, const std::string& target, const char* pSuffix);

// A directory with the immutable attribute, so that nothing can be made in
// it, even by root; the attribute goes with the object. IsSet() is false
// where the file system or the process cannot set it.
class VImmutableDirectory {
public:
    explicit VImmutableDirectory(const std::string& path);
    ~VImmutableDirectory();
    VImmutableDirectory(const VImmutableDirectory&) = delete;
    VImmutableDirectory& operator=(const VImmutableDirectory&) = delete;
    bool IsSet() const { return mSet; }
    const std::string& Reason() const { return mReason; }

private:
    std::string mPath;
    bool mSet = false;
    std::string mReason;
};

#endif

} // namespace NTest
