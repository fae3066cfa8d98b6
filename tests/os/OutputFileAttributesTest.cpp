// What a replaced file carries beyond its bytes, on real files: extended
// attributes, security labels and the POSIX ACL reach the new file; what the
// system does not let it take is a warning, and the document is written all
// the same.
#include "os/OsAttributes.h"
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#  include <array>
#  include <cerrno>
#  include <cstdint>
#  include <filesystem>
#  include <fstream>
#  include <functional>
#  include <iostream>
#  include <memory>
#  include <optional>
#  include <set>
#  include <string>
#  include <vector>

#  include <fcntl.h>
#  include <grp.h>
#  include <sys/stat.h>
#  include <sys/wait.h>
#  include <sys/xattr.h>
#  include <unistd.h>

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::StatusOf;
using NTest::VTempDir;

namespace {

const std::string kOld = "old document\n";
constexpr unsigned kNobody = 65534;

void Put(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

struct VWritten {
    WriteResult result;
    std::vector<std::string> warnings;
};

VWritten WriteTo(const std::string& path)
{
    auto pRoot = std::make_unique<NMDX40::VMdx>();
    pRoot->SetVersion(L"3.0");
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(*pRoot, NTest::Wide(path).c_str(), LayoutIndented);
    DestroyRoMDX30Writer(pWriter);
    return {result, LastWriteOutcome().warnings};
}

// The document WriteTo writes, as a plain new file holds it.
const std::string& Document()
{
    static const std::string document = [] {
        VTempDir dir;
        WriteTo(dir.File("plain.xml"));
        return ReadFile(dir.File("plain.xml"));
    }();
    return document;
}

// 0, or the errno of setting the attribute (links followed).
int SetAttribute(const std::string& path, const char* pName, const std::string& value)
{
    return ::setxattr(path.c_str(), pName, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

std::optional<std::string> AttributeOf(const std::string& path, const char* pName)
{
    const ssize_t nSize = ::getxattr(path.c_str(), pName, nullptr, 0);
    if (nSize < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(nSize), '\0');
    const ssize_t n = ::getxattr(path.c_str(), pName, &value[0], value.size());
    if (n < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(n));
    return value;
}

bool NoTemporaryLeft(const std::string& directory)
{
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (NOs::IsTemporaryFileName(entry.path().filename().string())) return false;
    return true;
}

// The directory's file system takes user.* attributes (tmpfs before Linux
// 6.6 did not).
bool TakesUserAttributes(const VTempDir& dir)
{
    Put(dir.File("probe"), "");
    const bool takes = SetAttribute(dir.File("probe"), "user.probe", "1") == 0;
    std::filesystem::remove(dir.File("probe"));
    return takes;
}

// A POSIX ACL as the kernel stores it in system.posix_acl_access: a version,
// then (tag, permissions, id) entries sorted by tag and id, little-endian.
std::string AclBlob(const std::vector<std::array<std::uint32_t, 3>>& entries)
{
    std::string blob;
    const auto put = [&blob](std::uint32_t value, int nBytes) {
        for (int i = 0; i < nBytes; ++i) blob += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return blob;
}
constexpr std::uint32_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

// Runs `body` in a child process, as user nobody when `asNobody`, and gives
// back what it returned; nothing when the child did not end normally.
std::optional<std::string> InChild(bool asNobody, const std::function<std::string()>& body)
{
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
        const std::string text = body();
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(pipe[1], text.data() + at, text.size() - at);
            if (n <= 0) ::_exit(98);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// A write's result and warnings as one text, to come back from a child.
std::string Described(const VWritten& written)
{
    std::string text =
        written.result == DocumentWritten ? "written" : "result " + std::to_string(static_cast<int>(written.result));
    for (const std::string& warning : written.warnings) text += "\n" + warning;
    return text;
}

// A case left out for want of privileges, said where the test passes anyway.
void Note(const std::string& text) { std::cout << "[     NOTE ] " << text << std::endl; }

class DriverOutputAttributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TakesUserAttributes(mDir))
            GTEST_SKIP() << "the temporary directory's file system takes no user.* attributes";
    }
    VTempDir mDir;
};

// Each attribute the file had, and whether the new file must have it too.
struct VAttributeCase {
    const char* pName;
    std::string value;
    bool needsRoot; // only root may set it on the old file
    bool kept;
};

TEST_F(DriverOutputAttributes, ReplacedFileKeepsItsAttributesButNotItsPrivileges)
{
    // A version-2 capability (CAP_NET_BIND_SERVICE permitted): valid, so the kernel takes it.
    const std::string capability("\x01\x00\x00\x02\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                                 20);
    std::vector<VAttributeCase> cases = {
        {"user.origin", "mdx40to30", false, true},
        {"user.empty", "", false, true},
        {"user.binary", std::string("\x00\xff\x01", 3), false, true},
        {"user.large", std::string(3000, 'v'), false, true},
        {"trusted.romdx", "kept for root", true, true},
        {"security.capability", capability, true, false},
        {"security.ima", std::string("\x04\x04", 2) + std::string(32, 'h'), true, false},
        {"security.evm", std::string("\x03\x02", 2) + std::string(32, 'e'), true, false},
    };
    // SELinux checks a label against its policy; without it the label is stored as given.
    if (!std::filesystem::exists("/sys/fs/selinux/enforce"))
        cases.push_back({"security.selinux", std::string("system_u:object_r:user_home_t:s0", 33), true, true});
    const bool root = ::geteuid() == 0;
    const std::string target = mDir.File("doc.xml");
    Put(target, kOld);
    ::chmod(target.c_str(), 0640);
    for (const VAttributeCase& c : cases)
        if (root || !c.needsRoot) {
            ASSERT_EQ(0, SetAttribute(target, c.pName, c.value)) << c.pName;
        }
    const ino_t inode = StatusOf(target).st_ino;

    const VWritten written = WriteTo(target);
    EXPECT_EQ(DocumentWritten, written.result);
    EXPECT_EQ(std::vector<std::string>(), written.warnings);
    EXPECT_EQ(Document(), ReadFile(target));
    EXPECT_NE(inode, StatusOf(target).st_ino) << "the file was to be replaced, not written in place";
    EXPECT_EQ(0640u, StatusOf(target).st_mode & 07777);
    for (const VAttributeCase& c : cases) {
        if (!root && c.needsRoot) continue;
        const std::optional<std::string> value = AttributeOf(target, c.pName);
        if (c.kept)
            EXPECT_EQ(std::optional<std::string>(c.value), value) << c.pName;
        else
            EXPECT_EQ(std::nullopt, value) << c.pName << " was copied";
    }
    EXPECT_TRUE(NoTemporaryLeft(mDir.Path()));
    if (!root) Note("trusted.* and security.* left out: only root may set them");
}

// A link is followed: its final target is replaced with its attributes, and
// the link stays a link.
TEST_F(DriverOutputAttributes, LinkedFileKeepsItsAttributes)
{
    std::filesystem::create_directory(mDir.File("sub"));
    Put(mDir.File("sub/final.xml"), kOld);
    ASSERT_EQ(0, SetAttribute(mDir.File("sub/final.xml"), "user.origin", "linked"));
    ASSERT_EQ(0, ::symlink("sub/final.xml", mDir.File("out").c_str()));
    const VWritten written = WriteTo(mDir.File("out"));
    EXPECT_EQ(DocumentWritten, written.result);
    EXPECT_EQ(std::vector<std::string>(), written.warnings);
    EXPECT_TRUE(S_ISLNK(StatusOf(mDir.File("out"), false).st_mode));
    EXPECT_EQ(Document(), ReadFile(mDir.File("sub/final.xml")));
    EXPECT_EQ(std::optional<std::string>("linked"), AttributeOf(mDir.File("sub/final.xml"), "user.origin"));
    EXPECT_TRUE(NoTemporaryLeft(mDir.File("sub")));
}

// The ACL is stored with the group bits of the mode as its mask: the new file
// has the same ACL, named user included, and the same mode.
TEST_F(DriverOutputAttributes, AclAndModeBothSurvive)
{
    const std::string target = mDir.File("doc.xml");
    Put(target, kOld);
    ::chmod(target.c_str(), 0640);
    // Named user rw-, but the mask r-- lets it read only; the owning group has no right at all.
    const std::string acl = AclBlob(
        {{kUserObj, 6, kNoId}, {kUser, 6, kNobody}, {kGroupObj, 0, kNoId}, {kMask, 4, kNoId}, {kOther, 0, kNoId}});
    const int error = SetAttribute(target, "system.posix_acl_access", acl);
    if (error == ENOTSUP || error == EOPNOTSUPP) GTEST_SKIP() << "the file system takes no POSIX ACLs";
    ASSERT_EQ(0, error);
    const std::optional<std::string> before = AttributeOf(target, "system.posix_acl_access");
    ASSERT_EQ(std::optional<std::string>(acl), before);
    const mode_t mode = StatusOf(target).st_mode & 07777;
    ASSERT_EQ(0640u, mode) << "the mask is the group bits";

    const VWritten written = WriteTo(target);
    EXPECT_EQ(DocumentWritten, written.result);
    EXPECT_EQ(std::vector<std::string>(), written.warnings);
    EXPECT_EQ(Document(), ReadFile(target));
    EXPECT_EQ(before, AttributeOf(target, "system.posix_acl_access"));
    EXPECT_EQ(mode, StatusOf(target).st_mode & 07777);

    // An ACL set while the document is written is the one the new file gets,
    // its mask included, although the mode was read when the file was opened.
    ::chmod(target.c_str(), 0660);
    NOs::VOutputFile file;
    ASSERT_TRUE(file.Open(NTest::Wide(target).c_str()));
    ASSERT_TRUE(file.Write("<a/>\n", 5));
    ASSERT_EQ(0, SetAttribute(target, "system.posix_acl_access", acl));
    ASSERT_EQ(0640u, StatusOf(target).st_mode & 07777);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ("<a/>\r\n", ReadFile(target));
    EXPECT_EQ(std::optional<std::string>(acl), AttributeOf(target, "system.posix_acl_access"));
    EXPECT_EQ(0640u, StatusOf(target).st_mode & 07777);
}

// A file written in place (several hard links; another user's file in a
// sticky directory) is the same file and keeps its attributes by itself;
// what could not have been copied onto a temporary file is no warning then.
TEST_F(DriverOutputAttributes, FileWrittenInPlaceKeepsItsAttributes)
{
    Put(mDir.File("a.xml"), kOld);
    ASSERT_EQ(0, SetAttribute(mDir.File("a.xml"), "user.origin", "linked twice"));
    ASSERT_EQ(0, ::link(mDir.File("a.xml").c_str(), mDir.File("b.xml").c_str()));
    const VWritten written = WriteTo(mDir.File("a.xml"));
    EXPECT_EQ(DocumentWritten, written.result);
    EXPECT_EQ(std::vector<std::string>(), written.warnings);
    EXPECT_EQ(Document(), ReadFile(mDir.File("b.xml")));
    EXPECT_EQ(std::optional<std::string>("linked twice"), AttributeOf(mDir.File("b.xml"), "user.origin"));

    if (::geteuid() != 0) {
        Note("the sticky directory left out: it needs root to act as a second user");
        return;
    }
    const std::string shared = mDir.File("shared");
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string target = shared + "/doc.xml";
    Put(target, kOld);
    ::chmod(target.c_str(), 0666);
    // Nobody may not set this one: the attempt on the temporary file fails before the rename does.
    ASSERT_EQ(0, SetAttribute(target, "security.romdx", "label"));
    ASSERT_EQ(0, SetAttribute(target, "user.origin", "root's"));
    const ino_t inode = StatusOf(target).st_ino;
    EXPECT_EQ(std::optional<std::string>("written"), InChild(true, [&] { return Described(WriteTo(target)); }));
    EXPECT_EQ(inode, StatusOf(target).st_ino);
    EXPECT_EQ(Document(), ReadFile(target));
    EXPECT_EQ(std::optional<std::string>("label"), AttributeOf(target, "security.romdx"));
    EXPECT_EQ(std::optional<std::string>("root's"), AttributeOf(target, "user.origin"));
    EXPECT_TRUE(NoTemporaryLeft(shared));
}

// An attribute the new file cannot take, or the old one will not give: one
// warning naming it with the system's reason; the document is written and
// the attributes that could be copied are.
struct VRefusedCase {
    const char* pName;
    const char* pAttribute;
    const char* pAlsoKept; // an attribute beside it that is copied, or null
    mode_t mode;
    bool needsRoot; // to set the attribute up; the write is then nobody's
    const char* pReason;
};

TEST_F(DriverOutputAttributes, AttributeThatCannotBeCopiedIsAWarningAndTheDocumentIsWritten)
{
    const VRefusedCase kCases[] = {
        // Only a privileged process may set a security.* attribute no security module claims.
        {"label the writer may not set", "security.romdx", "user.kept", 0644, true, "Operation not permitted"},
        // Reading user.* attributes needs read permission on the file.
        {"attribute of a write-only file", "user.secret", nullptr, 0200, false, "Permission denied"},
    };
    const bool root = ::geteuid() == 0;
    int nRun = 0;
    for (const VRefusedCase& c : kCases) {
        if (c.needsRoot && !root) continue;
        VTempDir dir;
        ::chmod(dir.Path().c_str(), 0777);
        const std::string target = dir.File("doc.xml");
        Put(target, kOld);
        ASSERT_EQ(0, SetAttribute(target, c.pAttribute, "value")) << c.pName;
        if (c.pAlsoKept) {
            ASSERT_EQ(0, SetAttribute(target, c.pAlsoKept, "kept")) << c.pName;
        }
        ::chmod(target.c_str(), c.mode);
        if (root) {
            ASSERT_EQ(0, ::chown(target.c_str(), kNobody, kNobody)) << c.pName;
        }
        const std::optional<std::string> outcome = InChild(root, [&] { return Described(WriteTo(target)); });
        EXPECT_EQ(std::optional<std::string>("written\nthe extended attribute '" + std::string(c.pAttribute) +
                                             "' could not be kept: " + c.pReason),
                  outcome)
            << c.pName;
        EXPECT_EQ(c.mode, StatusOf(target).st_mode & 07777) << c.pName;
        ::chmod(target.c_str(), c.mode | 0400); // for a reader that is not root
        EXPECT_EQ(Document(), ReadFile(target)) << c.pName;
        EXPECT_EQ(std::nullopt, AttributeOf(target, c.pAttribute)) << c.pName;
        if (c.pAlsoKept) {
            EXPECT_EQ(std::optional<std::string>("kept"), AttributeOf(target, c.pAlsoKept)) << c.pName;
        }
        EXPECT_TRUE(NoTemporaryLeft(dir.Path())) << c.pName;
        ++nRun;
    }
    if (nRun < 2) Note("the security.* case left out: it needs root to set the attribute up");
}

// The copy by descriptor, as the output file calls it: the access mode of the
// descriptors does not matter, and what the other file cannot take is listed.
TEST_F(DriverOutputAttributes, CopyTakesDescriptorsOfAnyAccessMode)
{
    Put(mDir.File("from"), "");
    Put(mDir.File("to"), "");
    ASSERT_EQ(0, SetAttribute(mDir.File("from"), "user.a", "1"));
    ASSERT_EQ(0, SetAttribute(mDir.File("to"), "user.a", "1")); // already there: nothing to do
    ASSERT_EQ(0, SetAttribute(mDir.File("from"), "user.b", "2"));
    const int from = ::open(mDir.File("from").c_str(), O_WRONLY | O_CLOEXEC);
    const int to = ::open(mDir.File("to").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    EXPECT_TRUE(NOs::CopyExtendedAttributes(from, to).notCopied.empty());
    EXPECT_EQ(std::optional<std::string>("1"), AttributeOf(mDir.File("to"), "user.a"));
    EXPECT_EQ(std::optional<std::string>("2"), AttributeOf(mDir.File("to"), "user.b"));
    ::close(from);
    // user.* attributes belong to regular files and directories: a pipe takes none.
    int pipe[2];
    ASSERT_EQ(0, ::pipe(pipe));
    std::set<std::string> refused;
    for (const NOs::VAttributeNotCopied& attribute : NOs::CopyExtendedAttributes(to, pipe[1]).notCopied) {
        EXPECT_FALSE(attribute.reason.empty()) << attribute.name;
        refused.insert(attribute.name);
    }
    EXPECT_EQ(1u, refused.count("user.a"));
    EXPECT_EQ(1u, refused.count("user.b"));
    ::close(pipe[0]);
    ::close(pipe[1]);
    ::close(to);
}

} // namespace

#endif
