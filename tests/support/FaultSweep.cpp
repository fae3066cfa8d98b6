/*
 * Turns the calls counted in one run into a list of faults to try, tallies how the runs with those
 * faults end, and compares directory trees taken before and after. CallsOf feeds EachCallFailing,
 * whose entries FaultText can name in a message. TreeOf writes each entry as one string, and both
 * WithoutModes and TreeDifferences depend on the exact layout of that string, so the three must
 * change together. The variable for temporary files belongs to the whole process and is put back
 * by a destructor.
 */
#include "support/FaultSweep.h"
#include "support/OutputFixtures.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#if !defined(_WIN32)
#  include <dirent.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace NTest {

const std::vector<int> kSweepErrors = {EIO, ENOSPC, EACCES};

namespace {

std::string Ordinal(std::uint64_t n)
{
    const char* pSuffix = "th";
    // 11, 12 and 13 keep "th" whatever their last digit: 112 % 100 is 12, so "112th", while 22
    // gets past this test and becomes "22nd".
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1) pSuffix = "st";
        if (n % 10 == 2) pSuffix = "nd";
        if (n % 10 == 3) pSuffix = "rd";
    }
    return std::to_string(n) + pSuffix;
}

} // namespace

std::string ErrorName(int error)
{
    switch (error) {
    case EIO: return "EIO";
    case ENOSPC: return "ENOSPC";
    case EACCES: return "EACCES";
    case EINTR: return "EINTR";
    case EPERM: return "EPERM";
    default: return "errno " + std::to_string(error);
    }
}

std::string FaultText(const VFault& fault)
{
    return "the " + Ordinal(fault.nth) + " " + NRoMDX30Writer::NOs::NFault::CallName(fault.call) + " failing with " +
           ErrorName(fault.error);
}

std::vector<VCall> CallsOf(const NRoMDX30Writer::NOs::NFault::VInjection& injection)
{
    std::vector<VCall> calls;
    // The count is capped so that At is never asked for an index of kMaxRecorded or above; a
    // longer run gives a shortened list.
    const std::size_t n = std::min(injection.Count(), NRoMDX30Writer::NOs::NFault::VInjection::kMaxRecorded);
    for (std::size_t i = 0; i < n; ++i) calls.push_back(injection.At(i));
    return calls;
}

std::vector<VFault> EachCallFailing(const std::vector<VCall>& calls, const std::vector<int>& errors)
{
    std::vector<VFault> faults;
    std::map<VCall, std::uint64_t> seen;
    for (const VCall call : calls) {
        // Counted per kind and once per call, outside the loop over errors, so all errors of one
        // call share its number. Write, Sync, Write with three errors gives nine faults, the last
        // three for the 2nd Write.
        const std::uint64_t nth = ++seen[call];
        for (const int error : errors) faults.push_back({call, nth, error});
    }
    return faults;
}

bool CarriesTheDocument(VCall call)
{
    return call == VCall::Write || call == VCall::Read || call == VCall::Sync || call == VCall::Truncate ||
           call == VCall::Reserve;
}

void VSweepTally::Run(const std::string& ending, bool interrupted)
{
    ++mnRuns;
    if (interrupted) ++mnInterrupted;
    ++mEndings[ending];
}

std::string VSweepTally::Line() const
{
    std::string line = mName + ": " + std::to_string(mnCalls) + " calls, " + std::to_string(mnRuns) + " runs (" +
                       std::to_string(mnInterrupted) + " interrupted)";
    // Only the first ending follows a colon, the later ones a comma, in the alphabetical order of
    // the map: "x: 2 calls, 6 runs (0 interrupted): 4 failed, 2 written". Without runs the line
    // stops after the bracket.
    const char* pSeparator = ": ";
    for (const auto& ending : mEndings) {
        line += pSeparator + std::to_string(ending.second) + " " + ending.first;
        pSeparator = ", ";
    }
    return line;
}

namespace {

#if defined(_WIN32)
const char* const kTemporaryVariable = "TMP";

void SetVariable(const char* pName, const std::string& value) { _putenv_s(pName, value.c_str()); }
// On Windows an empty value removes the variable.
void UnsetVariable(const char* pName) { _putenv_s(pName, ""); }
#else
const char* const kTemporaryVariable = "TMPDIR";

void SetVariable(const char* pName, const std::string& value) { ::setenv(pName, value.c_str(), 1); }
void UnsetVariable(const char* pName) { ::unsetenv(pName); }
#endif

} // namespace

VTemporaryDirectoryVariable::VTemporaryDirectoryVariable(const std::string& path)
{
    const char* pPrevious = std::getenv(kTemporaryVariable);
    // Unset and set to an empty text are different states on POSIX, so a flag is kept beside the
    // text.
    mHad = pPrevious != nullptr;
    // Copied before the variable is set, because setting it may invalidate the pointer getenv
    // gave.
    if (mHad) mPrevious = pPrevious;
    SetVariable(kTemporaryVariable, path);
}

VTemporaryDirectoryVariable::~VTemporaryDirectoryVariable()
{
    if (mHad)
        SetVariable(kTemporaryVariable, mPrevious);
    else
        UnsetVariable(kTemporaryVariable);
}

namespace {

#if defined(_WIN32)

std::string ContentOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TreeInto(const std::string& directory, const std::string&, std::map<std::string, std::string>& tree)
{
    std::error_code error;
    // An error from opening or advancing the iterator ends the walk, and the tree keeps what was
    // gathered until then.
    for (std::filesystem::recursive_directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string relative = std::filesystem::relative(it->path(), directory).generic_string();
        if (it->is_directory())
            tree[relative] = "directory";
        else if (it->is_regular_file())
            tree[relative] = "file " + std::to_string(it->file_size()) + " bytes: " + ContentOf(it->path());
        else
            tree[relative] = "other";
    }
}

#else

void TreeInto(const std::string& directory, const std::string& prefix, std::map<std::string, std::string>& tree)
{
    for (const std::string& name : Entries(directory)) {
        const std::string path = directory + "/" + name;
        struct stat status;
        // lstat describes a link itself, so the walk never descends through one and cannot run in
        // a circle. An entry that has gone since the listing is skipped.
        if (::lstat(path.c_str(), &status) != 0) continue;
        const std::string owner = std::to_string(status.st_uid) + ":" + std::to_string(status.st_gid);
        char mode[8];
        // The mask drops the file type and keeps the permission, set-id and sticky bits. At least
        // four digits are written, as in "0644", the width WithoutModes replaces.
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        // The reference stays valid while the recursion below adds entries, since inserting into a
        // std::map moves none of its elements.
        std::string& entry = tree[prefix + name];
        if (S_ISLNK(status.st_mode)) {
            char target[4096];
            // readlink adds no terminating null, so the text is built from the length it returns;
            // a failure gives an empty target.
            const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
            entry = "link to " + std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0);
        } else if (S_ISDIR(status.st_mode)) {
            entry = "directory " + std::string(mode) + " " + owner;
            TreeInto(path, prefix + name + "/", tree);
        } else if (S_ISREG(status.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            entry = "file " + std::string(mode) + " " + owner + " " + std::to_string(status.st_nlink) + " name(s), " +
                    std::to_string(status.st_size) +
                    " bytes: " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            entry = "other";
        }
    }
}

#endif

// An entry without its content: what a message shows of it.
std::string Head(const std::string& entry)
{
    // The first colon followed by a space ends the size. The owner's colon has no space after it,
    // so "file 0644 0:0 1 name(s), 5 bytes: hello" is cut after "bytes".
    const std::size_t colon = entry.find(": ");
    return colon == std::string::npos ? entry : entry.substr(0, colon);
}

} // namespace

std::map<std::string, std::string> TreeOf(const std::string& directory)
{
    std::map<std::string, std::string> tree;
    TreeInto(directory, "", tree);
    return tree;
}

std::map<std::string, std::string> WithoutModes(std::map<std::string, std::string> tree)
{
    // In a POSIX entry "file " fills positions 0 to 4 and the mode 5 to 8. Directories keep their
    // modes, and the caller's tree is untouched because the parameter is a copy.
    for (auto& entry : tree)
        if (entry.second.compare(0, 5, "file ") == 0) entry.second.replace(5, 4, "....");
    return tree;
}

std::string TreeDifferences(const std::map<std::string, std::string>& expected,
                            const std::map<std::string, std::string>& actual)
{
    std::string text;
    for (const auto& entry : expected) {
        const auto found = actual.find(entry.first);
        if (found == actual.end())
            text += entry.first + ": missing (" + Head(entry.second) + ")\n";
        else if (found->second != entry.second)
            text += entry.first + ": " + Head(found->second) + " where " + Head(entry.second) +
                    (Head(found->second) == Head(entry.second) ? " with other bytes" : "") + " was expected\n";
    }
    // The first loop visits expected names only, so entries found only in the actual tree need
    // this second pass.
    for (const auto& entry : actual)
        if (expected.find(entry.first) == expected.end())
            text += entry.first + ": left behind (" + Head(entry.second) + ")\n";
    return text;
}

} // namespace NTest
