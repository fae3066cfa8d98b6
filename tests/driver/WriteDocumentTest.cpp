// The document driver on real files: what reaches the disk, and what happens
// when the file system or the model fails.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/VStreamWriter.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/TestSupport.h"
#include "textout/VMdxSmartSerializer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <thread>

#if !defined(_WIN32)
#  include <sys/resource.h>
#endif

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

// The declaration is followed by an empty line, in the compact layout too.
const std::string kDeclaration = "<?xml version='1.0' encoding='UTF-8' standalone='no'?>\r\n\r\n";
const std::string kRootStart =
    "<MDX VERSION='3.0' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
    "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='MDX-003.xsd'>";

// Writers go back through DestroyRoMDX30Writer rather than delete. Owning them this way also
// releases them when Write throws, which the failing model below relies on.
struct VWriterDeleter {
    void operator()(IRoMDX30Writer* pWriter) const { DestroyRoMDX30Writer(pWriter); }
};
using VWriterPtr = std::unique_ptr<IRoMDX30Writer, VWriterDeleter>;

VWriterPtr NewWriter() { return VWriterPtr(CreateRoMDX30Writer()); }

std::wstring WidePath(const std::string& path) { return NTest::Wide(path); }

WriteResult WriteFile(NMDX40::VMdx& model, const std::string& path, int layout = LayoutIndented)
{
    // The writer and the wide path are temporaries that live to the end of this statement, so the
    // pointer from c_str() stays valid for the whole Write.
    return NewWriter()->Write(model, WidePath(path).c_str(), layout);
}

std::unique_ptr<NMDX40::VMdx> RootModel(const wchar_t* pVersion = L"3.0")
{
    auto pRoot = std::make_unique<NMDX40::VMdx>();
    pRoot->SetVersion(pVersion);
    return pRoot;
}

TEST(DriverFile, WithoutCommentStartsWithDeclarationThenRoot)
{
    VTempDir dir;
    auto pRoot = RootModel();
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("doc.xml")));
    // An indented root without children still has an empty line between its start tag and its end
    // tag, and the file ends with a line break.
    EXPECT_EQ(kDeclaration + kRootStart + "\r\n\r\n</MDX>\r\n", ReadFile(dir.File("doc.xml")));
}

TEST(DriverFile, RootCommentBecomesTheFileComment)
{
    VTempDir dir;
    auto pRoot = RootModel();
    pRoot->SetComment(L"abc \u00e9\U0001F600");
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("doc.xml")));
    // The file holds two bytes for the first character beyond ASCII and four for the second,
    // whatever the width of wchar_t.
    EXPECT_EQ(kDeclaration + "<!-- abc \xC3\xA9\xF0\x9F\x98\x80 -->\r\n\r\n" + kRootStart + "\r\n\r\n</MDX>\r\n",
              ReadFile(dir.File("doc.xml")));
    EXPECT_EQ(std::wstring(L"abc \u00e9\U0001F600"), pRoot->GetComment()); // the caller's again
}

TEST(DriverFile, FileCommentWithDoubleHyphenStaysWellFormed)
{
    VTempDir dir;
    auto pRoot = RootModel();
    pRoot->SetComment(L"a--b-->c");
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("doc.xml")));
    const std::string text = ReadFile(dir.File("doc.xml"));
    // XML forbids two hyphens in a row inside a comment. The second one of each pair is written as
    // a character reference: a--b becomes a-&#45;b, and --> becomes -&#45;>, which no longer ends
    // the comment.
    EXPECT_NE(std::string::npos, text.find("<!-- a-&#45;b-&#45;>c -->\r\n\r\n"));
}

TEST(DriverFile, CompactLayoutKeepsOnlyTheHeadLineBreaks)
{
    VTempDir dir;
    auto pRoot = RootModel();
    pRoot->SetComment(L"c");
    pRoot->MakeDeviationCollection();
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("doc.xml"), LayoutCompact));
    // An empty collection is written as a start and an end tag, not as one self-closing tag. After
    // the head there are no line breaks, not even at the end of the file.
    EXPECT_EQ(kDeclaration + "<!-- c -->\r\n\r\n" + kRootStart + "<DEVIATIONS></DEVIATIONS></MDX>",
              ReadFile(dir.File("doc.xml")));
}

TEST(DriverFile, EveryLineFeedBecomesCarriageReturnLineFeed)
{
    VTempDir dir;
    auto pRoot = RootModel(L"a\r\nb");
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("doc.xml"), LayoutCompact));
    // Each line feed gets a carriage return, whether or not one stands before it already, so CR LF
    // in the model comes out as CR CR LF.
    EXPECT_NE(std::string::npos, ReadFile(dir.File("doc.xml")).find("VERSION='a\r\r\nb'"));
}

TEST(DriverFile, MissingDirectoriesAreCreatedAndLoggedOnce)
{
    VTempDir dir;
    NTest::VLogCapture log;
    auto pRoot = RootModel();
    const std::string path = dir.Path() + "/new1/new2/out.xml";
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, path));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // Two directories are missing, yet there is one log entry, and it names the deepest one.
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ("3: Creating directory '" + dir.Path() + "/new1/new2'", log.Lines()[0]);
}

TEST(DriverFile, BackslashSeparatesDirectoriesToo)
{
    VTempDir dir;
    auto pRoot = RootModel();
    // The backslash is a separator on every platform here, even where the file system allows it in
    // a file name; the check looks the file up with slashes.
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.Path() + "\\sub\\out.xml"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() + "/sub/out.xml"));
}

TEST(DriverFile, UnopenablePathsGiveFileNotOpened)
{
    VTempDir dir;
    auto pRoot = RootModel();
    // An existing directory, a path that ends in a separator and so names no file, and an empty
    // path.
    std::vector<std::string> cases = {dir.Path(), dir.Path() + "/", ""};
#if defined(_WIN32)
    // Windows' path buffers end at 260 characters; elsewhere the system's own
    // limit holds (MissingDirectoriesAreMadeUpToThePlatformsLimit).
    cases.push_back(dir.Path() + "/" + std::string(150, 'd') + "/" + std::string(150, 'e') + "/out.xml");
#endif
    for (const std::string& path : cases) {
        EXPECT_EQ(FileNotOpened, WriteFile(*pRoot, path)) << path;
    }
    // On Windows the long path has to be refused before its first directory is made. Elsewhere
    // that path is not tried and this holds by itself.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/" + std::string(150, 'd')));
    EXPECT_EQ(FileNotOpened, NewWriter()->Write(*pRoot, nullptr, LayoutIndented));
}

TEST(DriverFile, TwoWritesGiveIndependentFiles)
{
    VTempDir dir;
    // One writer serves both files here, whereas WriteFile makes a new one for each call. Nothing
    // of the first document may stay in it for the second.
    VWriterPtr pWriter = NewWriter();
    auto pFirst = RootModel(L"first");
    auto pSecond = RootModel(L"second");
    ASSERT_EQ(DocumentWritten, pWriter->Write(*pFirst, WidePath(dir.File("a.xml")).c_str(), LayoutIndented));
    ASSERT_EQ(DocumentWritten, pWriter->Write(*pSecond, WidePath(dir.File("b.xml")).c_str(), LayoutIndented));
    const std::string second = ReadFile(dir.File("b.xml"));
    EXPECT_EQ(std::string::npos, second.find("first"));
    EXPECT_NE(std::string::npos, second.find("VERSION='second'"));
    EXPECT_NE(std::string::npos, ReadFile(dir.File("a.xml")).find("VERSION='first'"));
}

// A document of several megabytes reaches the file whole, in every byte
// (characters of two and four UTF-8 bytes across the pieces it is written
// in), and the engine does not keep its storage after the Write, whether or
// not the file could be opened.
TEST(DriverFile, LargeDocumentIsWrittenWholeAndItsStorageGivenBack)
{
    VTempDir dir;
    std::wstring text;
    std::string expected;
    for (int i = 0; i < 800000; ++i) {
        text += L"\u00e9";
        expected += "\xC3\xA9";
        // Every third round adds a four-byte character to the two-byte one. That makes 800000 * 2
        // + 266667 * 4 = 2666668 bytes, and the uneven mix lets piece boundaries fall inside
        // characters.
        if (i % 3 == 0) {
            // A wchar_t of four bytes holds the character as one unit; a narrower one needs the
            // surrogate pair.
            text += sizeof(wchar_t) >= 4 ? std::wstring(1, static_cast<wchar_t>(0x1F600)) : std::wstring(L"\xD83D\xDE00");
            expected += "\xF0\x9F\x98\x80";
        }
    }
    auto pRoot = RootModel();
    pRoot->MakeDeviationCollection().SetComment(text);
    const std::size_t nKept = VMdxSmartSerializer::kKeptBytes;
    VMdxSmartSerializer& serializer = VStreamWriter::Instance().Serializer();

    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("large.xml")));
    const std::string file = ReadFile(dir.File("large.xml"));
    // Makes sure that the document really takes more than two pieces; otherwise the test would not
    // cover the joins between them.
    EXPECT_GT(file.size(), 2 * VMdxSmartSerializer::kWritePieceBytes);
    // A comment inside the document starts right after <!--, without the space that the file
    // comment has. The whole text is searched for, so one lost or doubled byte fails.
    EXPECT_NE(std::string::npos, file.find("<!--" + expected + "\r\n"));
    EXPECT_LE(serializer.GetCapacity(), nKept);

    // The same large model again, now with a directory as the target, so that the storage is
    // checked on the failing path as well.
    ASSERT_EQ(FileNotOpened, WriteFile(*pRoot, dir.Path()));
    EXPECT_LE(serializer.GetCapacity(), nKept);
}

TEST(DriverFile, ReplacingAFileLeavesNoTemporaryBehind)
{
    VTempDir dir;
    auto pRoot = RootModel();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Write replaces it.
    std::ofstream(dir.File("doc.xml")) << "old";
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("doc.xml")));
    EXPECT_NE("old", ReadFile(dir.File("doc.xml")));
    // Counts the directory's entries: just the target may be there.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()));
}

TEST(DriverFile, AFullDeviceIsNotSuccess)
{
#if defined(_WIN32)
    GTEST_SKIP() << "no device that is always full on Windows";
#endif
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto pRoot = RootModel();
    // The device opens normally and fails when written to with "no space left", so the result is
    // FileNotWritten and not FileNotOpened.
    EXPECT_EQ(FileNotWritten, WriteFile(*pRoot, "/dev/full"));
}

#if !defined(_WIN32)
// A write that fails half way (the file size limit stops it) keeps the
// previous file untouched and leaves no partial file. Windows has no file
// size limit to set.
TEST(DriverFileDeathTest, FailedWriteKeepsThePreviousFile)
{
    VTempDir dir;
    const std::string path = dir.File("doc.xml");
    std::ofstream(path) << "previous";
    // The limit is set in the child process, so the rest of the run is not bound by it. SIGXFSZ is
    // ignored because it would otherwise kill the child; this way the write returns an error. The
    // comment of 100000 characters goes far past the 64 bytes allowed. Any other result exits with
    // 10 plus its value, which tells in the failure message what came back.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = 64;
            setrlimit(RLIMIT_FSIZE, &limit);
            auto pRoot = RootModel();
            NMDX40::VDeviationCollection& deviations = pRoot->MakeDeviationCollection();
            deviations.SetComment(std::wstring(100000, L'x'));
            const WriteResult result = WriteFile(*pRoot, path);
            std::exit(result == FileNotWritten ? 0 : 10 + static_cast<int>(result));
        },
        ::testing::ExitedWithCode(0), "");
    // Checked in the parent, which still has the directory: std::exit in the child does not run
    // the destructors of local objects, so the child's copy of dir does nothing to it.
    EXPECT_EQ("previous", ReadFile(path));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()));
}

#endif

// The layout strings start as TAB and LF, so an unknown layout on the very
// first write of a process indents with a TAB. The child checks the file
// itself: on Windows it is a new run of the program, with a directory of its own.
TEST(DriverFileDeathTest, UnknownLayoutOnFirstWriteIndentsWithTab)
{
    const std::string expected =
        kDeclaration + kRootStart + "\r\n\t<NOTES>\r\n<!--n\r\n-->\r\n\t</NOTES>\r\n\r\n</MDX>\r\n";
    // The inner block ends the life of the directory object before std::exit, which would skip its
    // destructor. If the write fails, actual stays empty and the comparison fails too. The text
    // found is printed, since the exit code alone would not show the difference.
    EXPECT_EXIT(
        {
            std::string actual;
            {
                VTempDir dir;
                auto pRoot = RootModel();
                pRoot->MakeNoteCollection().SetComment(L"n");
                if (WriteFile(*pRoot, dir.File("doc.xml"), 7) == DocumentWritten) actual = ReadFile(dir.File("doc.xml"));
            }
            if (actual != expected) std::fprintf(stderr, "wrote [%s]", actual.c_str());
            std::exit(actual == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A model whose processing instructions cannot be read fails inside the
// root element, with the engine one level deep.
class VFailingRoot : public NMDX40::VMdx {
public:
    // Throws on the first request, which comes after writing has begun, so the exception leaves a
    // document that is half made.
    const NMDX40::VProcessingInstructionCollection& ProcessingInstructionCollection() const override
    {
        throw std::runtime_error("model failure");
    }
};

TEST(DriverFile, ModelExceptionPassesAndDoesNotSkewTheNextDocument)
{
    VTempDir dir;
    VFailingRoot failing;
    // The exception has to reach the caller unchanged, not turned into a WriteResult.
    EXPECT_THROW(WriteFile(failing, dir.File("bad.xml")), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(dir.File("bad.xml")));
    // An existing target, whose temporary file the document streams into, is untouched.
    std::ofstream(dir.File("old.xml"), std::ios::binary) << "old";
    EXPECT_THROW(WriteFile(failing, dir.File("old.xml")), std::runtime_error);
    EXPECT_EQ("old", ReadFile(dir.File("old.xml")));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()));

    auto pRoot = RootModel();
    ASSERT_EQ(DocumentWritten, WriteFile(*pRoot, dir.File("good.xml")));
    // The same text as for a first document. A nesting level left over from the two failed writes
    // would show as extra indentation here.
    EXPECT_EQ(kDeclaration + kRootStart + "\r\n\r\n</MDX>\r\n", ReadFile(dir.File("good.xml")));
}

TEST(DriverFile, ConcurrentWritesEachGiveACompleteFile)
{
    VTempDir dir;
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own version, letter and length, so that mixed output shows:
            // thread 2 writes v2 and a run of 2002 times the letter c.
            const std::wstring version = L"v" + std::to_wstring(t);
            for (int round = 0; round < kRounds; ++round) {
                auto pRoot = RootModel(version.c_str());
                NMDX40::VDeviationCollection& deviations = pRoot->MakeDeviationCollection();
                deviations.SetComment(std::wstring(2000 + t, L'a' + t));
                const std::string path = dir.File("t" + std::to_string(t) + ".xml");
                // Failures are only counted here and are checked on the main thread after the
                // join, with the thread's number.
                if (WriteFile(*pRoot, path) != DocumentWritten) ++failures[t];
                const std::string text = ReadFile(path);
                const std::string expected = kDeclaration + "<MDX VERSION='v" + std::to_string(t) + "'";
                // Both ends of the document are looked at: the head with this thread's version,
                // then the unbroken run of its letter, which another thread's bytes in between
                // would split.
                if (text.compare(0, expected.size(), expected) != 0 ||
                    text.find(std::string(2000 + t, static_cast<char>('a' + t))) == std::string::npos)
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(0, failures[t]) << "thread " << t;
}

} // namespace
