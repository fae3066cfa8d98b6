// Where the document goes, on real files: links, hard links, special files,
// the standard streams, modes, owners, long names and directories that do not
// let a temporary file be made. Each case states the exact outcome.
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#  include <csignal>
#  include <fcntl.h>
#  include <sys/resource.h>
#  include <sys/stat.h>
#  include <sys/wait.h>
#  include <unistd.h>
#endif

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

const std::string kOld = "old document\n";

WriteResult WriteTo(const std::string& path)
{
    auto pRoot = std::make_unique<NMDX40::VMdx>();
    pRoot->SetVersion(L"3.0");
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(*pRoot, NTest::Wide(path).c_str(), LayoutIndented);
    DestroyRoMDX30Writer(pWriter);
    return result;
}

// The document of the model WriteTo writes, as a plain new file holds it.
const std::string& Document()
{
    static const std::string document = [] {
        VTempDir dir;
        WriteTo(dir.File("plain.xml"));
        return ReadFile(dir.File("plain.xml"));
    }();
    return document;
}

void Put(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// A 255-byte name is the longest a file system takes: it must work, although
// the temporary name beside it must then be shorter than "name" + suffix.
TEST(DriverOutputRules, LongestNameIsWrittenAndLeavesNothingElse)
{
    VTempDir dir;
    const std::string name = std::string(251, 'n') + ".xml";
    ASSERT_EQ(255u, name.size());
    Put(dir.File(name), kOld);
    EXPECT_EQ(DocumentWritten, WriteTo(dir.File(name)));
    EXPECT_EQ(Document(), ReadFile(dir.File(name)));
    EXPECT_EQ(std::vector<std::string>{name}, NTest::Entries(dir.Path()));
#if !defined(_WIN32)
    // Also as a new file, with two-byte characters where the temporary name is cut.
    std::wstring wide = NTest::Wide(dir.Path()) + L"/" + std::wstring(141, L'u');
    std::string utf8 = std::string(141, 'u');
    for (int i = 0; i < 55; ++i) {
        wide += L'\u00E9';
        utf8 += "\xC3\xA9";
    }
    wide += L".xml";
    utf8 += ".xml";
    ASSERT_EQ(255u, utf8.size());
    auto pRoot = std::make_unique<NMDX40::VMdx>();
    pRoot->SetVersion(L"3.0");
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    EXPECT_EQ(DocumentWritten, pWriter->Write(*pRoot, wide.c_str(), LayoutIndented));
    DestroyRoMDX30Writer(pWriter);
    EXPECT_EQ(Document(), ReadFile(dir.File(utf8)));
    EXPECT_EQ(2u, NTest::Entries(dir.Path()).size());
#endif
}

TEST(DriverOutputRules, NameOverTheLimitIsRefusedWithTheReason)
{
    VTempDir dir;
    EXPECT_EQ(FileNotOpened, WriteTo(dir.File(std::string(252, 'n') + ".xml")));
    EXPECT_EQ("File name too long", LastWriteOutcome().reason);
    EXPECT_TRUE(NTest::Entries(dir.Path()).empty());
}

// Directories are made for any path the platform takes: on Windows the
// 260-character limit of its path buffers, elsewhere the system's own, whose
// refusal comes with its reason.
TEST(DriverOutputRules, MissingDirectoriesAreMadeUpToThePlatformsLimit)
{
    VTempDir dir;
    const std::string deep =
        dir.File(std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c'));
#if defined(_WIN32)
    EXPECT_EQ(FileNotOpened, WriteTo(deep + "/out.xml"));
#else
    ASSERT_EQ(DocumentWritten, WriteTo(deep + "/out.xml"));
    EXPECT_EQ(Document(), ReadFile(deep + "/out.xml"));
    EXPECT_EQ(FileNotOpened, WriteTo(dir.File(std::string(300, 'd') + "/out.xml")));
    EXPECT_EQ("File name too long", LastWriteOutcome().reason);
#endif
}

#if !defined(_WIN32)

using NTest::StatusOf;

// Runs `body` in a child process as user nobody; its exit code, or -1 when
// not root (the caller skips then).
int AsNobody(const std::function<int()>& body)
{
    if (::geteuid() != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Each case prepares the directory, writes `out` and checks what it says.
struct VLinkCase {
    const char* pName;
    std::function<void(const VTempDir&)> prepare;
    const char* pDocumentAt;        // where the document must be found
    std::vector<const char*> links; // names that must still be symbolic links
};

TEST(DriverOutputRules, SymbolicLinksAreFollowedAndStayLinks)
{
    const VLinkCase kCases[] = {
        {"link to a file",
         [](const VTempDir& d) {
             Put(d.File("target.xml"), kOld);
             ::symlink("target.xml", d.File("out").c_str());
         },
         "target.xml",
         {"out"}},
        {"dangling link", [](const VTempDir& d) { ::symlink("made.xml", d.File("out").c_str()); }, "made.xml", {"out"}},
        {"chain of links, absolute and relative",
         [](const VTempDir& d) {
             std::filesystem::create_directory(d.File("sub"));
             Put(d.File("sub/final.xml"), kOld);
             ::symlink("sub/middle", d.File("out").c_str());
             ::symlink(d.File("sub/final.xml").c_str(), d.File("sub/middle").c_str());
         },
         "sub/final.xml",
         {"out", "sub/middle"}},
        {"link into a linked directory",
         [](const VTempDir& d) {
             std::filesystem::create_directory(d.File("real"));
             ::symlink("real", d.File("alias").c_str());
             ::symlink("alias/doc.xml", d.File("out").c_str());
         },
         "real/doc.xml",
         {"out", "alias"}},
    };
    for (const VLinkCase& c : kCases) {
        VTempDir dir;
        c.prepare(dir);
        EXPECT_EQ(DocumentWritten, WriteTo(dir.File("out"))) << c.pName;
        EXPECT_EQ(Document(), ReadFile(dir.File(c.pDocumentAt))) << c.pName;
        for (const char* pLink : c.links)
            EXPECT_TRUE(S_ISLNK(StatusOf(dir.File(pLink), false).st_mode)) << c.pName << ": " << pLink;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp"))
                << c.pName << ": " << entry.path();
    }
}

// Every name of the file sees the new document; the inode and its link count stay.
TEST(DriverOutputRules, HardLinkedFileIsWrittenForEveryName)
{
    VTempDir dir;
    Put(dir.File("a.xml"), kOld);
    ::chmod(dir.File("a.xml").c_str(), 0640);
    ASSERT_EQ(0, ::link(dir.File("a.xml").c_str(), dir.File("b.xml").c_str()));
    const ino_t inode = StatusOf(dir.File("a.xml")).st_ino;
    EXPECT_EQ(DocumentWritten, WriteTo(dir.File("a.xml")));
    EXPECT_EQ(Document(), ReadFile(dir.File("a.xml")));
    EXPECT_EQ(Document(), ReadFile(dir.File("b.xml")));
    EXPECT_EQ(inode, StatusOf(dir.File("b.xml")).st_ino);
    EXPECT_EQ(2u, StatusOf(dir.File("a.xml")).st_nlink);
    EXPECT_EQ(0640u, StatusOf(dir.File("a.xml")).st_mode & 07777);
    EXPECT_EQ((std::vector<std::string>{"a.xml", "b.xml"}), NTest::Entries(dir.Path()));
}

// A failure while the complete copy is made leaves both names with the old document: 11.
TEST(DriverOutputRulesDeathTest, HardLinkedFileKeepsItsContentWhenTheCopyFails)
{
    VTempDir dir;
    Put(dir.File("a.xml"), kOld);
    ASSERT_EQ(0, ::link(dir.File("a.xml").c_str(), dir.File("b.xml").c_str()));
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = 64;
            setrlimit(RLIMIT_FSIZE, &limit);
            std::exit(
                WriteTo(dir.File("a.xml")) == FileNotWritten && LastWriteOutcome().reason == "File too large" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(kOld, ReadFile(dir.File("b.xml")));
    EXPECT_EQ((std::vector<std::string>{"a.xml", "b.xml"}), NTest::Entries(dir.Path()));
}

// A replaced file keeps its mode; a new one gets 0666 without the umask's bits.
TEST(DriverOutputRules, ModesAreKept)
{
    for (const mode_t mode : {0600u, 0640u, 0604u, 0755u, 0444u | 0200u}) {
        VTempDir dir;
        Put(dir.File("doc.xml"), kOld);
        ::chmod(dir.File("doc.xml").c_str(), mode);
        EXPECT_EQ(DocumentWritten, WriteTo(dir.File("doc.xml")));
        EXPECT_EQ(mode, StatusOf(dir.File("doc.xml")).st_mode & 07777);
        EXPECT_EQ(Document(), ReadFile(dir.File("doc.xml")));
    }
    VTempDir dir;
    const mode_t previous = ::umask(027);
    EXPECT_EQ(DocumentWritten, WriteTo(dir.File("new.xml")));
    ::umask(previous);
    EXPECT_EQ(0640u, StatusOf(dir.File("new.xml")).st_mode & 07777);
}

// While the document is written, the temporary file beside the target is
// readable by its owner only, whatever the target's mode; it gets that mode
// at the end.
TEST(DriverOutputRules, TemporaryFileIsOwnerOnlyWhileWritten)
{
    VTempDir dir;
    Put(dir.File("doc.xml"), kOld);
    ::chmod(dir.File("doc.xml").c_str(), 0644);
    NOs::VOutputFile file;
    ASSERT_TRUE(file.Open(NTest::Wide(dir.File("doc.xml")).c_str()));
    ASSERT_TRUE(file.Write("<a/>\n", 5));
    const std::vector<std::string> names = NTest::Entries(dir.Path());
    ASSERT_EQ(2u, names.size());
    const std::string temporary = names[0] == "doc.xml" ? names[1] : names[0];
    EXPECT_EQ(0600u, StatusOf(dir.File(temporary)).st_mode & 07777) << temporary;
    EXPECT_EQ(kOld, ReadFile(dir.File("doc.xml")));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ("<a/>\r\n", ReadFile(dir.File("doc.xml")));
    EXPECT_EQ(0644u, StatusOf(dir.File("doc.xml")).st_mode & 07777);
    EXPECT_EQ(std::vector<std::string>{"doc.xml"}, NTest::Entries(dir.Path()));
}

// What the converter's parent removes after a worker died is recognised by
// the form the output file gives its temporary names, and nothing else.
TEST(DriverOutputRules, TemporaryNamesAreKnownByTheirForm)
{
    VTempDir dir;
    for (const std::string& target : {std::string("doc.xml"), std::string(255, 'n')}) {
        NOs::VOutputFile file; // discards its temporary file when it goes
        ASSERT_TRUE(file.Open(NTest::Wide(dir.File(target)).c_str()));
        const std::vector<std::string> names = NTest::Entries(dir.Path());
        ASSERT_EQ(1u, names.size());
        EXPECT_TRUE(NOs::IsTemporaryFileName(names[0])) << names[0];
    }
    for (const char* pName : {"doc.xml", ".doc.xml.tmp", ".doc.xml.0123456g.tmp", "doc.xml.01234567.tmp",
                              ".doc.xml_01234567.tmp", ".doc.xml.01234567.tmp~", ".01234567.tmp"})
        EXPECT_FALSE(NOs::IsTemporaryFileName(pName)) << pName;
}

// Devices and FIFOs are written in place and stay what they are.
TEST(DriverOutputRules, SpecialFilesAreWrittenInPlace)
{
    VTempDir dir;
    ASSERT_EQ(0, ::mkfifo(dir.File("fifo").c_str(), 0600));
    std::string received;
    std::thread reader([&] { received = ReadFile(dir.File("fifo")); });
    EXPECT_EQ(DocumentWritten, WriteTo(dir.File("fifo")));
    reader.join();
    EXPECT_EQ(Document(), received);
    EXPECT_TRUE(S_ISFIFO(StatusOf(dir.File("fifo"), false).st_mode));

    ::symlink("/dev/null", dir.File("null").c_str());
    EXPECT_EQ(DocumentWritten, WriteTo(dir.File("null")));
    EXPECT_TRUE(S_ISCHR(StatusOf("/dev/null", false).st_mode));
    EXPECT_TRUE(S_ISLNK(StatusOf(dir.File("null"), false).st_mode));
    EXPECT_EQ((std::vector<std::string>{"fifo", "null"}), NTest::Entries(dir.Path()));
}

// The standard streams are written through the descriptor itself, however
// they are named: a redirected file gets the document at its offset and is
// never renamed over, and the links in /dev and /proc stay links.
TEST(DriverOutputRules, StandardStreamsAreWrittenThroughTheirDescriptor)
{
    const char* kNames[] = {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "link to /dev/stdout", "link to /dev/fd"};
    for (const char* pName : kNames) {
        const std::string name = pName;
        if (name.compare(0, 5, "/proc") == 0 && !std::filesystem::exists("/proc/self/fd")) continue;
        VTempDir dir;
        const std::string redirected = dir.File("redirected.txt");
        Put(redirected, "before:");
        const ino_t inode = StatusOf(redirected).st_ino;
        std::string path = name;
        if (name == "link to /dev/stdout") {
            path = dir.File("out");
            ::symlink("/dev/stdout", path.c_str());
        } else if (name == "link to /dev/fd") {
            ::symlink("/dev/fd", dir.File("fds").c_str());
            path = dir.File("fds/1");
        }
        // The child's standard output is the file, opened for appending as ">>" would.
        const pid_t child = ::fork();
        if (child == 0) {
            const int descriptor = ::open(redirected.c_str(), O_WRONLY | O_APPEND);
            ::dup2(descriptor, 1);
            ::_exit(WriteTo(path) == DocumentWritten ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
        EXPECT_EQ("before:" + Document(), ReadFile(redirected)) << name;
        EXPECT_EQ(inode, StatusOf(redirected).st_ino) << name;
        EXPECT_TRUE(S_ISLNK(StatusOf("/dev/stdout", false).st_mode));
        EXPECT_TRUE(S_ISLNK(StatusOf("/dev/fd", false).st_mode));
        if (name.compare(0, 4, "link") == 0) {
            EXPECT_TRUE(S_ISLNK(StatusOf(dir.File(name == "link to /dev/fd" ? "fds" : "out"), false).st_mode));
        }
        EXPECT_EQ(name.compare(0, 4, "link") == 0 ? 2u : 1u, NTest::Entries(dir.Path()).size()) << name;
    }
}

// A read-only file refuses before anything is written, with the system's reason.
TEST(DriverOutputRules, ReadOnlyFileIsRefused)
{
    VTempDir dir;
    Put(dir.File("doc.xml"), kOld);
    ::chmod(dir.File("doc.xml").c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0777);
    const int code = ::geteuid() == 0 ? AsNobody([&] {
        Put(dir.File("mine.xml"), kOld);
        ::chmod(dir.File("mine.xml").c_str(), 0444);
        return WriteTo(dir.File("mine.xml")) == FileNotOpened && LastWriteOutcome().reason == "Permission denied" ? 0
                                                                                                                  : 1;
    })
                                      : (WriteTo(dir.File("doc.xml")) == FileNotOpened ? 0 : 1);
    EXPECT_EQ(0, code);
    EXPECT_EQ(kOld, ReadFile(dir.File(::geteuid() == 0 ? "mine.xml" : "doc.xml")));
    EXPECT_EQ(2u - (::geteuid() == 0 ? 0 : 1), NTest::Entries(dir.Path()).size());
}

// Where no temporary file can be made beside a file that can be written (a
// read-only directory), the file is written in place: same inode, new content.
// A new file there is refused with the reason.
TEST(DriverOutputRules, ReadOnlyDirectoryWritesAWritableFileInPlace)
{
    VTempDir dir;
    const std::string locked = dir.File("locked");
    std::filesystem::create_directory(locked);
    Put(locked + "/doc.xml", kOld);
    ::chmod((locked + "/doc.xml").c_str(), 0666);
    ::chown(locked.c_str(), 65534, 65534);
    ::chown((locked + "/doc.xml").c_str(), 65534, 65534);
    ::chmod(locked.c_str(), 0555);
    const ino_t inode = StatusOf(locked + "/doc.xml").st_ino;
    const int code = AsNobody([&] {
        if (WriteTo(locked + "/doc.xml") != DocumentWritten) return 1;
        if (WriteTo(locked + "/new.xml") != FileNotOpened) return 2;
        return LastWriteOutcome().reason == "Permission denied" ? 0 : 3;
    });
    if (code == -1) GTEST_SKIP() << "needs root to act as a second user";
    EXPECT_EQ(0, code);
    EXPECT_EQ(Document(), ReadFile(locked + "/doc.xml"));
    EXPECT_EQ(inode, StatusOf(locked + "/doc.xml").st_ino);
    EXPECT_EQ(std::vector<std::string>{"doc.xml"}, NTest::Entries(locked));
}

// Another user's writable file in a sticky directory cannot be renamed over,
// but can be written: it is, in place, and keeps its owner. An old content
// longer than the document leaves nothing after it: exactly the document's
// bytes, and its size.
TEST(DriverOutputRules, StickyDirectoryWritesAnotherUsersFileInPlace)
{
    for (const std::string& old : {kOld, kOld + std::string(3 * Document().size(), 'o') + kOld}) {
        SCOPED_TRACE("an old content of " + std::to_string(old.size()) + " bytes");
        VTempDir dir;
        const std::string shared = dir.File("shared");
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), 01777);
        Put(shared + "/doc.xml", old);
        ::chmod((shared + "/doc.xml").c_str(), 0666);
        const ino_t inode = StatusOf(shared + "/doc.xml").st_ino;
        const int code = AsNobody([&] { return WriteTo(shared + "/doc.xml") == DocumentWritten ? 0 : 1; });
        if (code == -1) GTEST_SKIP() << "needs root to act as a second user";
        EXPECT_EQ(0, code);
        EXPECT_EQ(Document(), ReadFile(shared + "/doc.xml"));
        const struct stat status = StatusOf(shared + "/doc.xml");
        EXPECT_EQ(static_cast<off_t>(Document().size()), status.st_size);
        EXPECT_EQ(inode, status.st_ino);
        EXPECT_EQ(0u, status.st_uid);
        EXPECT_EQ(std::vector<std::string>{"doc.xml"}, NTest::Entries(shared));
    }
}

// A file with two names that may be written but not read cannot be copied
// before it is overwritten in place: it is left as it was, and the reason is
// why it could not be read.
TEST(DriverOutputRules, WriteOnlyFileWithTwoNamesIsLeftAsItWasAndSaysWhy)
{
    VTempDir dir;
    const std::string path = dir.File("doc.xml");
    Put(path, kOld);
    ::link(path.c_str(), dir.File("other.xml").c_str());
    ::chmod(path.c_str(), 0222);
    const auto write = [&] {
        if (WriteTo(path) != FileNotWritten) return 1;
        return LastWriteOutcome().reason == "Permission denied" ? 0 : 2;
    };
    const int code = ::geteuid() == 0 ? AsNobody(write) : write();
    EXPECT_EQ(0, code);
    // Readable again for the check, also when the test runs as that user.
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(kOld, ReadFile(path));
    EXPECT_EQ((std::vector<std::string>{"doc.xml", "other.xml"}), NTest::Entries(dir.Path()));
}

// Root replacing another user's file gives it back its owner and group.
TEST(DriverOutputRules, ReplacedFileKeepsOwnerAndGroup)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    VTempDir dir;
    Put(dir.File("doc.xml"), kOld);
    ::chown(dir.File("doc.xml").c_str(), 65534, 65534);
    ::chmod(dir.File("doc.xml").c_str(), 04750);
    EXPECT_EQ(DocumentWritten, WriteTo(dir.File("doc.xml")));
    const struct stat status = StatusOf(dir.File("doc.xml"));
    EXPECT_EQ(65534u, status.st_uid);
    EXPECT_EQ(65534u, status.st_gid);
    EXPECT_EQ(04750u, status.st_mode & 07777);
    EXPECT_EQ(Document(), ReadFile(dir.File("doc.xml")));
}

// A file name that is not valid UTF-8 travels as U+DC80..U+DCFF code points
// and reaches the file system byte for byte.
TEST(DriverOutputRules, UndecodableBytesOfANameReachTheSystemUnchanged)
{
    VTempDir dir;
    std::wstring path = NTest::Wide(dir.Path()) + L"/caf";
    path += static_cast<wchar_t>(0xDC00 + 0xE9); // Latin-1 e acute
    path += L".xml";
    auto pRoot = std::make_unique<NMDX40::VMdx>();
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    EXPECT_EQ(DocumentWritten, pWriter->Write(*pRoot, path.c_str(), LayoutIndented));
    DestroyRoMDX30Writer(pWriter);
    EXPECT_EQ(std::vector<std::string>{"caf\xE9.xml"}, NTest::Entries(dir.Path()));
}

#endif

} // namespace
