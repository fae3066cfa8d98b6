/*
 * Makes documents and files of a chosen size, runs child processes under chosen conditions, and
 * describes directories as text for comparison. Both VChild constructors go through Start, which
 * forks; the child always leaves by exec, _exit or a signal, while the parent returns with the
 * process id. A wait status can be collected only once, so Running and Wait both store it and set
 * mEnded, which the other methods check before they touch the process again. The directory helpers
 * use lstat, and the immutable attribute is bound to the life of an object.
 */
#include "support/OutputFixtures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#if !defined(_WIN32)
#  include <cerrno>
#  include <csignal>
#  include <cstring>
#  include <dirent.h>
#  include <fcntl.h>
#  include <grp.h>
#  include <sched.h>
#  include <sys/resource.h>
#  include <sys/stat.h>
#  include <sys/wait.h>
#  include <unistd.h>
#  if defined(__linux__)
#    include <linux/fs.h>
#    include <sys/ioctl.h>
#  endif
#endif

namespace NTest {

namespace {

// One indented ECU name line: four spaces, the tags, 200 characters, CR LF.
constexpr std::size_t kNameLength = 200;
// 4 + 10 + 200 + 11 + 2 is 227 bytes. InputOfSize ends its lines with LF alone, so each of its
// lines is one byte shorter than this.
constexpr std::size_t kNameLineBytes = 4 + 10 + kNameLength + 11 + 2;

std::wstring NameNumber(std::size_t n)
{
    std::wstring text = std::to_wstring(n);
    // Zeros in front give every name the same length, so the size depends only on how many there
    // are. The subtraction cannot wrap: a 64-bit number has at most 20 digits.
    return std::wstring(kNameLength - text.size(), L'0') + text;
}

} // namespace

std::unique_ptr<NMDX40::VMdx> ModelOfSize(std::size_t nBytes)
{
    auto pModel = std::make_unique<NMDX40::VMdx>();
    pModel->SetVersion(L"3.0");
    auto& names = pModel->MakeAdministration().MakeEcuNameCollection();
    // The extra one rounds up and leaves at least one name even for 0 bytes: 1000 / 227 is 4, so
    // five names are made, 1135 bytes of lines.
    for (std::size_t n = 0; n < nBytes / kNameLineBytes + 1; ++n) names.Add().SetName(NameNumber(n).c_str());
    return pModel;
}

std::string InputOfSize(std::size_t nBytes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MDX VERSION=\"3.0\">\n  <ADMINISTRATION>\n";
    text.reserve(nBytes + 200);
    for (std::size_t n = 0; n < nBytes / kNameLineBytes + 1; ++n) {
        const std::wstring name = NameNumber(n);
        text += "    <ECU_NAME>";
        // Narrowing each wchar_t to char loses nothing here, since the names hold only digits.
        text.append(name.begin(), name.end());
        text += "</ECU_NAME>\n";
    }
    text += "  </ADMINISTRATION>\n</MDX>\n";
    return text;
}

void PutFile(const std::string& path, const std::string& content)
{
    // The stream is a temporary, so the file is flushed and closed before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string OldContent(std::size_t nBytes)
{
    std::string content;
    content.reserve(nBytes + 64);
    for (std::size_t n = 0; content.size() < nBytes; ++n) {
        const std::string number = std::to_string(n);
        // Each line has 49 bytes with its own number. For 100 bytes three lines are made, 147
        // bytes, and the resize below cuts the third short.
        content += "old content, line " + std::string(12 - number.size(), '0') + number + ", never a document\n";
    }
    content.resize(nBytes);
    return content;
}

#if !defined(_WIN32)

namespace {

// Descriptor `target` of the child from a file; false when it cannot be opened.
bool Redirect(int target, const std::string& path, int flags)
{
    const int file = ::open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
    if (file < 0) return false;
    // open returns the lowest free descriptor, which is the target itself if that was closed
    // before; closing it then would undo the redirection.
    if (file != target) {
        if (::dup2(file, target) < 0) return false;
        ::close(file);
    }
    return true;
}

} // namespace

VChild::VChild(const VChildSetup& setup, const std::function<int()>& body) { Start(setup, body); }

VChild::VChild(const VChildSetup& setup, const std::vector<std::string>& arguments)
{
    // Made before the fork: the child only executes.
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the call to Start. execv takes
    // non-const pointers but does not change the texts.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Start(setup, [&argv] {
        ::execv(argv[0], argv.data());
        // Reached only when execv fails; shells use the same code for a command they cannot find.
        return 127;
    });
}

void VChild::Start(const VChildSetup& setup, const std::function<int()>& body)
{
    // Text still in the stdio buffers would be copied into the child and could be written twice if
    // the body flushes.
    std::fflush(nullptr);
    mPid = ::fork();
    // The parent leaves here, also with -1 when fork failed. The other methods test mPid > 0
    // first, since kill with -1 would signal every process it may reach.
    if (mPid != 0) return;
    // The child: never back into the test framework.
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (setup.fileSizeLimit >= 0) {
        struct rlimit size;
        // The hard limit is lowered with the soft one, so an unprivileged child cannot raise it
        // again. A write beyond it raises SIGXFSZ, which ends the process unless it is handled or
        // ignored.
        size.rlim_cur = size.rlim_max = static_cast<rlim_t>(setup.fileSizeLimit);
        // Each setup step has its own exit code, 120 to 125, so the wait status tells which one
        // failed; a body should avoid these codes, and 126 and 127 too.
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(120);
    }
    for (const auto& variable : setup.environment) ::setenv(variable.first.c_str(), variable.second.c_str(), 1);
    if (!Redirect(0, "", O_RDONLY)) ::_exit(121);
    if (setup.outputDescriptor >= 0) {
        if (::dup2(setup.outputDescriptor, 1) < 0) ::_exit(122);
    } else if (!Redirect(1, setup.standardOutput, O_WRONLY | O_CREAT | (setup.appendOutput ? O_APPEND : O_TRUNC))) {
        ::_exit(122);
    }
    if (!Redirect(2, setup.standardError, O_WRONLY | O_CREAT | O_TRUNC)) ::_exit(123);
    // Comes after the redirections, so relative output paths start from the test's directory,
    // while a relative program path is looked up from the new one.
    if (!setup.directory.empty() && ::chdir(setup.directory.c_str()) != 0) ::_exit(124);
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. The output files are already open by then, with the rights of the test.
    if (setup.asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        ::_exit(125);
    // Stays the exit code when the body throws. The exception is stopped here, as it would
    // otherwise unwind into the child's copy of the test. _exit flushes no stdio buffers, so a
    // body must flush its own output.
    int code = 126;
    try {
        code = body();
    } catch (...) {
    }
    ::_exit(code);
}

VChild::~VChild()
{
    // Running collects a child that has already ended, so the kill goes only to a process not yet
    // reaped, whose id cannot have been reused.
    if (mPid > 0 && Running()) {
        ::kill(mPid, SIGKILL);
        Wait();
    }
}

bool VChild::Running()
{
    if (mEnded || mPid <= 0) return false;
    int status = 0;
    // With WNOHANG the result is 0 while the child runs and its id once it has ended. That call
    // also reaps it, so the status must be kept now.
    const pid_t n = ::waitpid(mPid, &status, WNOHANG);
    if (n == mPid) {
        mEnded = true;
        mStatus = status;
    }
    return !mEnded;
}

void VChild::Signal(int signal)
{
    if (mPid > 0 && !mEnded) ::kill(mPid, signal);
}

int VChild::Wait()
{
    if (mEnded || mPid <= 0) return mStatus;
    int status = 0;
    // A signal handled by the test can interrupt the wait, which is then begun again.
    while (::waitpid(mPid, &status, 0) < 0 && errno == EINTR) {}
    mEnded = true;
    mStatus = status;
    return mStatus;
}

std::string VChild::AwaitEntry(const std::string& directory, const std::function<bool(const std::string&)>& matches,
                               const std::function<bool(const std::string&)>& ready)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Running() && std::chrono::steady_clock::now() < until) {
        // A directory that cannot be opened, perhaps because the child has not made it yet, is
        // tried again on the next turn.
        if (DIR* pDirectory = ::opendir(directory.c_str())) {
            std::string found;
            while (const dirent* pEntry = ::readdir(pDirectory)) {
                // matches gets the bare name, "." and ".." included, and ready the path; ready is
                // asked only about names that matched.
                if (matches(pEntry->d_name) && (!ready || ready(directory + "/" + pEntry->d_name))) {
                    found = pEntry->d_name;
                    break;
                }
            }
            ::closedir(pDirectory);
            if (!found.empty()) return found;
        }
        ::sched_yield();
    }
    return std::string();
}

std::string StatusText(int status)
{
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

struct stat StatusOf(const std::string& path, bool follow)
{
    struct stat status {};
    if (follow)
        ::stat(path.c_str(), &status);
    else
        ::lstat(path.c_str(), &status);
    return status;
}

namespace {

void SnapshotInto(const std::string& directory, const std::string& prefix, std::map<std::string, std::string>& entries)
{
    for (const std::string& name : Entries(directory)) {
        const std::string path = directory + "/" + name;
        const std::string relative = prefix + name;
        struct stat status;
        // An entry may vanish between listing and lstat while a child is writing; it is then left
        // out.
        if (::lstat(path.c_str(), &status) != 0) continue;
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        if (S_ISLNK(status.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
            entries[relative] = "link " + std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0);
        } else if (S_ISDIR(status.st_mode)) {
            entries[relative] = "directory " + std::string(mode);
            SnapshotInto(path, relative + "/", entries);
        } else if (S_ISREG(status.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            entries[relative] = "file " + std::string(mode) + " " +
                                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            entries[relative] = "other";
        }
    }
}

} // namespace

std::map<std::string, std::string> Snapshot(const std::string& directory)
{
    std::map<std::string, std::string> entries;
    SnapshotInto(directory, "", entries);
    return entries;
}

bool IsScratchNameOf(const std::string& entry, const std::string& target, const char* pSuffix)
{
    const std::string head = "." + target + ".";
    const std::string suffix = pSuffix;
    // Checked first so that the positions below stay inside the text. For "a.xml" and ".tmp" the
    // length is 7 + 8 + 4 = 19, as in ".a.xml.0123abcd.tmp".
    if (entry.size() != head.size() + 8 + suffix.size()) return false;
    if (entry.compare(0, head.size(), head) != 0 ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(head.size()),
                       entry.begin() + static_cast<std::ptrdiff_t>(head.size() + 8),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

VImmutableDirectory::VImmutableDirectory(const std::string& path) : mPath(path)
{
#  if defined(__linux__)
    const int directory = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    // The present flags are read first because setting replaces the whole set. errno is turned
    // into text before close can change it.
    if (directory < 0 || ::ioctl(directory, FS_IOC_GETFLAGS, &flags) != 0) {
        mReason = std::strerror(errno);
    } else {
        flags |= FS_IMMUTABLE_FL;
        if (::ioctl(directory, FS_IOC_SETFLAGS, &flags) == 0)
            mSet = true;
        else
            mReason = std::strerror(errno);
    }
    if (directory >= 0) ::close(directory);
#  else
    mReason = "no immutable attribute on this system";
#  endif
}

VImmutableDirectory::~VImmutableDirectory()
{
#  if defined(__linux__)
    // Only an attribute this object managed to set is taken away. The path is opened anew, so a
    // relative one needs the same working directory as at construction.
    if (!mSet) return;
    const int directory = ::open(mPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    if (directory >= 0 && ::ioctl(directory, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(directory, FS_IOC_SETFLAGS, &flags);
    }
    if (directory >= 0) ::close(directory);
#  endif
}

#endif

} // namespace NTest
