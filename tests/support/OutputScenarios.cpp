#include "support/OutputScenarios.h"

#if !defined(_WIN32)
#  include "support/TestSupport.h"

#  include <gtest/gtest.h>

#  include <csignal>
#  include <cstdio>
#  include <iterator>
#  include <string>
#  include <vector>

#  include <sys/stat.h>
#  include <unistd.h>
#  if defined(__linux__)
#    include <sched.h>
#    include <sys/mount.h>
#  endif

namespace NTest {

namespace {

using VNames = std::vector<std::string>;

bool IsRoot() { return ::geteuid() == 0; }

// Compares two contents without printing megabytes: sizes and the first difference.
testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual)
{
    if (expected == actual) return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected, the first difference at byte " << at;
}

std::string Joined(const VNames& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// The cases a scenario could not set up here, named where the test's output shows them.
class VSkips {
public:
    void Add(const std::string& name, const std::string& reason)
    {
        mText += (mText.empty() ? "" : "; ") + name + ": " + reason;
        ++mCount;
        std::printf("[   INFO   ] skipped %s: %s\n", name.c_str(), reason.c_str());
    }
    std::size_t Count() const { return mCount; }
    const std::string& Text() const { return mText; }

private:
    std::string mText;
    std::size_t mCount = 0;
};

// A directory where no temporary file can be made, holding an output file
// the writer may write, and a private temporary directory for the writer.
struct VLockedKind {
    const char* pName;
    bool immutable; // as root, the immutable attribute; else a directory the writer may not write
};
const VLockedKind kLockedKinds[] = {
    {"an immutable directory", true},
    {"a directory the writer may not write", false},
};

class VLockedDirectory {
public:
    VLockedDirectory(const VLockedKind& kind, const std::string& old) : mKind(kind)
    {
        ::mkdir(Directory().c_str(), 0755);
        PutFile(Output(), old);
        ::chmod(Output().c_str(), 0666);
        ::mkdir(Temporaries().c_str(), 0700);
        if (kind.immutable) {
            if (!IsRoot()) {
                mReason = "needs root to set the immutable attribute";
                return;
            }
            mpFlag.reset(new VImmutableDirectory(Directory()));
            if (!mpFlag->IsSet()) mReason = "no immutable attribute here (" + mpFlag->Reason() + ")";
        } else if (IsRoot()) {
            // Root may write anywhere: the second user writes, the directory stays root's.
            ::chown(Temporaries().c_str(), kNobody, kNobody);
        } else {
            ::chmod(Directory().c_str(), 0555);
        }
    }
    ~VLockedDirectory()
    {
        mpFlag.reset();
        ::chmod(Directory().c_str(), 0755);
    }
    bool Ready() const { return mReason.empty(); }
    const std::string& Reason() const { return mReason; }
    VChildSetup Setup() const
    {
        VChildSetup setup;
        setup.environment["TMPDIR"] = Temporaries();
        setup.standardError = mRoot.File("stderr.txt");
        setup.asNobody = !mKind.immutable && IsRoot();
        return setup;
    }
    std::string Directory() const { return mRoot.File("locked"); }
    std::string Output() const { return mRoot.File("locked/out.xml"); }
    std::string Temporaries() const { return mRoot.File("tmp"); }
    std::string Errors() const { return ReadFile(mRoot.File("stderr.txt")); }

private:
    VTempDir mRoot; // goes last, after the attribute is off
    VLockedKind mKind;
    std::unique_ptr<VImmutableDirectory> mpFlag;
    std::string mReason;
};

// A directory holding the output under one or two names, and a private
// temporary directory for the writer.
class VOutputDirectory {
public:
    explicit VOutputDirectory(const std::string& old, bool twoNames = true)
    {
        ::mkdir(Directory().c_str(), 0755);
        ::mkdir(Temporaries().c_str(), 0700);
        PutFile(First(), old);
        if (twoNames) ::link(First().c_str(), Second().c_str());
    }
    VChildSetup Setup() const
    {
        VChildSetup setup;
        setup.environment["TMPDIR"] = Temporaries();
        setup.standardError = mRoot.File("stderr.txt");
        return setup;
    }
    std::string Directory() const { return mRoot.File("out"); }
    std::string First() const { return mRoot.File("out/a.xml"); }
    std::string Second() const { return mRoot.File("out/b.xml"); }
    std::string Temporaries() const { return mRoot.File("tmp"); }
    std::string Errors() const { return ReadFile(mRoot.File("stderr.txt")); }
    const VTempDir& Root() const { return mRoot; }

private:
    VTempDir mRoot;
};

std::function<bool(const std::string&)> ScratchOf(const char* pTarget, const char* pSuffix)
{
    return [pTarget, pSuffix](const std::string& entry) { return IsScratchNameOf(entry, pTarget, pSuffix); };
}

} // namespace

// The new document is made whole elsewhere and copied in: exactly its bytes,
// nothing of a longer old content after them, nothing left anywhere.
void DirectoryWithoutRoomForATemporaryGetsTheWholeDocument(const VWriterFactory& writers)
{
    const std::unique_ptr<IDocumentWriter> pWriter = writers(64u << 10);
    const std::string& document = pWriter->Document();
    VSkips skips;
    for (const VLockedKind& kind : kLockedKinds) {
        for (const std::size_t nOld : {std::size_t(10), document.size() + 4096}) {
            SCOPED_TRACE(std::string(kind.pName) + ", old content of " + std::to_string(nOld) + " bytes");
            VLockedDirectory fixture(kind, OldContent(nOld));
            if (!fixture.Ready()) {
                skips.Add(kind.pName, fixture.Reason());
                break;
            }
            const ino_t inode = StatusOf(fixture.Output()).st_ino;
            const int status = pWriter->Start(fixture.Setup(), fixture.Output())->Wait();
            EXPECT_EQ("exit 0", StatusText(status)) << fixture.Errors();
            EXPECT_TRUE(SameBytes(document, ReadFile(fixture.Output())));
            EXPECT_EQ(inode, StatusOf(fixture.Output()).st_ino);
            EXPECT_EQ(VNames{"out.xml"}, Entries(fixture.Directory()));
            EXPECT_EQ(VNames{}, Entries(fixture.Temporaries()));
        }
    }
    if (skips.Count() == std::size(kLockedKinds)) GTEST_SKIP() << skips.Text();
}

// Signalled the moment its temporary file appears in TMPDIR, the writer has
// not touched the output yet: the old document stays, whole.
void SignalWhileTheDocumentIsMadeElsewhereKeepsTheOldOne(const VWriterFactory& writers)
{
    // Large enough that the copy in cannot have begun when the signal lands.
    const std::unique_ptr<IDocumentWriter> pWriter = writers(24u << 20);
    const std::string old = OldContent(100u << 10);
    VSkips skips;
    for (const VLockedKind& kind : kLockedKinds) {
        for (const int signal : {SIGKILL, SIGTERM}) {
            SCOPED_TRACE(std::string(kind.pName) + ", signal " + std::to_string(signal));
            VLockedDirectory fixture(kind, old);
            if (!fixture.Ready()) {
                skips.Add(kind.pName, fixture.Reason());
                break;
            }
            bool hit = false;
            int status = 0;
            for (int attempt = 0; attempt < 3 && !hit; ++attempt) {
                PutFile(fixture.Output(), old); // after a write the signal missed
                const std::unique_ptr<VChild> pChild = pWriter->Start(fixture.Setup(), fixture.Output());
                if (!pChild->AwaitEntry(fixture.Temporaries(), ScratchOf("out.xml", ".tmp")).empty()) {
                    pChild->Signal(signal);
                    hit = true;
                }
                status = pChild->Wait();
            }
            ASSERT_TRUE(hit) << "no temporary file was seen in TMPDIR, three times: " << fixture.Errors();
            EXPECT_EQ("signal " + std::to_string(signal), StatusText(status)) << fixture.Errors();
            EXPECT_TRUE(SameBytes(old, ReadFile(fixture.Output())));
            EXPECT_EQ(VNames{"out.xml"}, Entries(fixture.Directory()));
            if (signal != SIGKILL) {
                EXPECT_EQ(VNames{}, Entries(fixture.Temporaries()));
            }
        }
    }
    if (skips.Count() == std::size(kLockedKinds)) GTEST_SKIP() << skips.Text();
}

// Both names see exactly the new document, shorter or longer than the old one.
void HardLinkedOutputGetsTheNewDocumentUnderEveryName(const VWriterFactory& writers)
{
    const std::unique_ptr<IDocumentWriter> pWriter = writers(64u << 10);
    const std::string& document = pWriter->Document();
    for (const std::size_t nOld : {std::size_t(10), 2 * document.size() + 1000}) {
        SCOPED_TRACE("old content of " + std::to_string(nOld) + " bytes");
        VOutputDirectory fixture(OldContent(nOld));
        const ino_t inode = StatusOf(fixture.First()).st_ino;
        const int status = pWriter->Start(fixture.Setup(), fixture.First())->Wait();
        EXPECT_EQ("exit 0", StatusText(status)) << fixture.Errors();
        EXPECT_TRUE(SameBytes(document, ReadFile(fixture.First())));
        EXPECT_TRUE(SameBytes(document, ReadFile(fixture.Second())));
        const struct stat second = StatusOf(fixture.Second());
        EXPECT_EQ(static_cast<off_t>(document.size()), second.st_size);
        EXPECT_EQ(inode, second.st_ino);
        EXPECT_EQ(2u, second.st_nlink);
        EXPECT_EQ((VNames{"a.xml", "b.xml"}), Entries(fixture.Directory()));
        EXPECT_EQ(VNames{}, Entries(fixture.Temporaries()));
    }
}

// SIGKILL while the copy of the old content is made, or once it is complete
// (the new content is then going in): the file holds a whole document, old or
// new, or the copy beside it holds the whole old one.
void KilledWhileAHardLinkedOutputIsCopiedLeavesAWholeDocument(const VWriterFactory& writers)
{
    const std::unique_ptr<IDocumentWriter> pWriter = writers(8u << 20);
    const std::string& document = pWriter->Document();
    // Large, so that copying it takes long enough to be caught.
    const std::string old = OldContent(64u << 20);
    const struct {
        const char* pName;
        std::function<bool(const std::string&)> ready;
    } kMoments[] = {
        {"the copy of the old content appears", nullptr},
        {"the copy of the old content is complete",
         [&old](const std::string& path) { return static_cast<std::size_t>(StatusOf(path).st_size) == old.size(); }},
    };
    for (const auto& moment : kMoments) {
        SCOPED_TRACE(moment.pName);
        VOutputDirectory fixture(old);
        const ino_t inode = StatusOf(fixture.First()).st_ino;
        bool hit = false;
        int status = 0;
        for (int attempt = 0; attempt < 3 && !hit; ++attempt) {
            PutFile(fixture.First(), old); // after a write the signal missed
            const std::unique_ptr<VChild> pChild = pWriter->Start(fixture.Setup(), fixture.First());
            if (!pChild->AwaitEntry(fixture.Directory(), ScratchOf("a.xml", ".old"), moment.ready).empty()) {
                pChild->Signal(SIGKILL);
                hit = true;
            }
            status = pChild->Wait();
        }
        ASSERT_TRUE(hit) << "no copy of the old content was seen beside the file, three times: " << fixture.Errors();
        EXPECT_EQ("signal 9", StatusText(status));
        EXPECT_EQ(inode, StatusOf(fixture.Second()).st_ino);
        const std::string now = ReadFile(fixture.First());
        bool oldCopyKept = false;
        for (const std::string& entry : Entries(fixture.Directory()))
            if (IsScratchNameOf(entry, "a.xml", ".old") && ReadFile(fixture.Directory() + "/" + entry) == old)
                oldCopyKept = true;
        EXPECT_TRUE(now == old || now == document || oldCopyKept)
            << "the file has " << now.size() << " bytes (old " << old.size() << ", new " << document.size()
            << "), and no whole copy of the old content beside it: " << Joined(Entries(fixture.Directory()));
    }
}

// The disk fills while a file with two names is written: the write fails with
// the reason, and both names keep the old content, with nothing left beside
// them. A small file system of its own in a private mount namespace.
void FullDiskKeepsBothNamesOfAHardLinkedOutput(const VWriterFactory& writers)
{
#  if defined(__linux__)
    if (!IsRoot()) GTEST_SKIP() << "needs root to mount a small file system";
    const std::size_t nDisk = 1u << 20;
    const struct {
        const char* pName;
        std::size_t nOld;
        std::size_t nNew;
    } kCases[] = {
        {"the document is larger than the free space", 100u << 10, 2u << 20},
        {"the document fits once, not twice", 100u << 10, 600u << 10},
        {"no room for a copy of the old content", 400u << 10, 350u << 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pName);
        const std::unique_ptr<IDocumentWriter> pWriter = writers(c.nNew);
        const std::string old = OldContent(c.nOld);
        VOutputDirectory fixture(std::string(), false);
        ::unlink(fixture.First().c_str());
        const std::string result = fixture.Root().File("result.txt");
        // Everything that needs the small file system happens in the child
        // that mounted it; the test reads what it found.
        VChild mounter(VChildSetup(), [&] {
            if (::unshare(CLONE_NEWNS) != 0) return 77;
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
            const std::string size = "size=" + std::to_string(nDisk);
            if (::mount("tmpfs", fixture.Directory().c_str(), "tmpfs", 0, size.c_str()) != 0) return 77;
            PutFile(fixture.First(), old);
            if (::link(fixture.First().c_str(), fixture.Second().c_str()) != 0) return 78;
            const int status = pWriter->Start(fixture.Setup(), fixture.First())->Wait();
            const auto what = [&old](const std::string& path) {
                const std::string now = ReadFile(path);
                return now == old ? std::string("as before") : "changed (" + std::to_string(now.size()) + " bytes)";
            };
            PutFile(result, StatusText(status) + "\na.xml " + what(fixture.First()) + "\nb.xml " +
                                what(fixture.Second()) + "\n" + Joined(Entries(fixture.Directory())) + "\n");
            return 0;
        });
        const int status = mounter.Wait();
        if (StatusText(status) == "exit 77") GTEST_SKIP() << "no private mount namespace with a tmpfs here";
        ASSERT_EQ("exit 0", StatusText(status));
        EXPECT_EQ("exit " + std::to_string(pWriter->NotWritten()) + "\na.xml as before\nb.xml as before\na.xml b.xml\n",
                  ReadFile(result))
            << fixture.Errors();
        EXPECT_NE(std::string::npos, fixture.Errors().find("No space left on device")) << fixture.Errors();
        EXPECT_EQ(VNames{}, Entries(fixture.Temporaries()));
    }
#  else
    (void)writers;
    GTEST_SKIP() << "no private mount namespaces on this system";
#  endif
}

// Root writes through a link in a directory anyone may write: a link another
// user planted in a sticky one is not followed (the file it names stays as it
// was); a link of root's own, or of the directory's owner, or in a directory
// that is not sticky, is.
void LinkPlantedInASharedDirectoryIsRefused(const VWriterFactory& writers)
{
    if (!IsRoot()) GTEST_SKIP() << "needs root to act as a second user";
    const std::unique_ptr<IDocumentWriter> pWriter = writers(4u << 10);
    const struct {
        const char* pName;
        mode_t directoryMode;
        uid_t directoryOwner;
        bool plantedByNobody;
        bool refused;
    } kCases[] = {
        {"a link the second user planted in a sticky directory", 01777, 0, true, true},
        {"a link root made in the same directory", 01777, 0, false, false},
        {"a link of the sticky directory's owner", 01777, kNobody, true, false},
        {"a link the second user planted in a directory that is not sticky", 0777, 0, true, false},
    };
    const std::string secret = "root's secret\n";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pName);
        VOutputDirectory fixture(std::string(), false);
        const std::string shared = fixture.Root().File("shared");
        const std::string link = shared + "/out.xml";
        const std::string secretPath = fixture.Root().File("secret.txt");
        ::mkdir(shared.c_str(), 0755);
        ::chown(shared.c_str(), c.directoryOwner, c.directoryOwner);
        ::chmod(shared.c_str(), c.directoryMode);
        PutFile(secretPath, secret);
        ::chmod(secretPath.c_str(), 0600);
        if (c.plantedByNobody) {
            VChildSetup asNobody;
            asNobody.asNobody = true;
            VChild planter(asNobody, [&] { return ::symlink(secretPath.c_str(), link.c_str()) == 0 ? 0 : 1; });
            ASSERT_EQ("exit 0", StatusText(planter.Wait()));
            ASSERT_EQ(kNobody, StatusOf(link, false).st_uid);
        } else {
            ASSERT_EQ(0, ::symlink(secretPath.c_str(), link.c_str()));
        }
        const int status = pWriter->Start(fixture.Setup(), link)->Wait();
        const std::string errors = fixture.Errors();
        if (c.refused) {
            EXPECT_EQ("exit " + std::to_string(pWriter->NotOpened()), StatusText(status)) << errors;
            for (const std::string& part : {std::string("link"), link, std::string("Permission denied")})
                EXPECT_NE(std::string::npos, errors.find(part)) << "the reason lacks '" << part << "': " << errors;
            EXPECT_EQ(secret, ReadFile(secretPath));
        } else {
            EXPECT_EQ("exit 0", StatusText(status)) << errors;
            EXPECT_TRUE(SameBytes(pWriter->Document(), ReadFile(secretPath)));
        }
        EXPECT_TRUE(S_ISLNK(StatusOf(link, false).st_mode));
        EXPECT_EQ(VNames{"out.xml"}, Entries(shared));
        EXPECT_EQ(VNames{}, Entries(fixture.Temporaries()));
    }
}

// A file size limit below the document: the write fails with the reason, the
// previous file stays, under each of its names, and no temporary file is left.
void FileSizeLimitFailsAndKeepsTheOldFile(const VWriterFactory& writers)
{
    const std::unique_ptr<IDocumentWriter> pWriter = writers(256u << 10);
    const std::string old = "previous document\n";
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "two names" : "one name");
        VOutputDirectory fixture(old, twoNames);
        VChildSetup setup = fixture.Setup();
        setup.fileSizeLimit = static_cast<long long>(pWriter->Document().size() / 2);
        const int status = pWriter->Start(setup, fixture.First())->Wait();
        EXPECT_EQ("exit " + std::to_string(pWriter->NotWritten()), StatusText(status)) << fixture.Errors();
        EXPECT_NE(std::string::npos, fixture.Errors().find("File too large")) << fixture.Errors();
        EXPECT_EQ(old, ReadFile(fixture.First()));
        if (twoNames) {
            EXPECT_EQ(old, ReadFile(fixture.Second()));
        }
        EXPECT_EQ(twoNames ? (VNames{"a.xml", "b.xml"}) : VNames{"a.xml"}, Entries(fixture.Directory()));
        EXPECT_EQ(VNames{}, Entries(fixture.Temporaries()));
    }
}

} // namespace NTest
#endif
