// What LastWriteOutcome tells after each kind of Write: the engine's own
// counts after a success, the system's reason after a failure.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

// The writer is destroyed before a test asks for the outcome, so the tests also rely on the
// outcome outliving the writer that produced it.
WriteResult WriteWith(NMDX40::VMdx& model, const std::string& path)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), LayoutIndented);
    DestroyRoMDX30Writer(pWriter);
    return result;
}

std::unique_ptr<NMDX40::VMdx> ModelWithDocuments(int nDocuments)
{
    auto pRoot = std::make_unique<NMDX40::VMdx>();
    pRoot->SetVersion(L"3.0");
    pRoot->SetComment(L"with a comment");
    NMDX40::VDocumentCollection& documents = pRoot->MakeAdministration().MakeDocumentCollection();
    // The number contains markup characters on purpose. They must be escaped in the output,
    // otherwise the "<" would be taken for another tag when the test below counts them.
    for (int n = 0; n < nDocuments; ++n) documents.Add().SetDocumentNumber(L"D<1>");
    return pRoot;
}

// Elements are start and empty-element tags as the engine wrote them; bytes
// are what the file holds, declaration, comment and CR LF line ends included.
TEST(DriverWriteOutcome, CountsWhatReachedTheFile)
{
    VTempDir dir;
    auto pRoot = ModelWithDocuments(3);
    ASSERT_EQ(DocumentWritten, WriteWith(*pRoot, dir.File("doc.xml")));
    const VWriteOutcome outcome = LastWriteOutcome();
    const std::string content = ReadFile(dir.File("doc.xml"));
    EXPECT_EQ(content.size(), outcome.nBytes);
    std::uint64_t nTags = 0;
    // Counts each "<" that opens an element. End tags ("</"), the declaration ("<?") and comments
    // ("<!") are passed over. Reading one past a final "<" is allowed, as std::string yields a
    // null character there.
    for (std::size_t at = content.find('<'); at != std::string::npos; at = content.find('<', at + 1)) {
        const char next = content[at + 1];
        if (next != '/' && next != '?' && next != '!') ++nTags;
    }
    EXPECT_EQ(nTags, outcome.nElements);
    // Rules out agreement by accident: three documents and the elements around them must give more
    // than three, so two equal counts of zero would not pass.
    EXPECT_GT(outcome.nElements, 3u);
    EXPECT_EQ("", outcome.reason);
}

// Each Write starts from zero: a smaller second document gives smaller counts.
TEST(DriverWriteOutcome, EachWriteCountsItsOwnDocument)
{
    VTempDir dir;
    auto pLarge = ModelWithDocuments(5);
    auto pSmall = ModelWithDocuments(1);
    ASSERT_EQ(DocumentWritten, WriteWith(*pLarge, dir.File("a.xml")));
    const VWriteOutcome large = LastWriteOutcome();
    ASSERT_EQ(DocumentWritten, WriteWith(*pSmall, dir.File("b.xml")));
    const VWriteOutcome small = LastWriteOutcome();
    EXPECT_LT(small.nElements, large.nElements);
    EXPECT_EQ(ReadFile(dir.File("b.xml")).size(), small.nBytes);
}

// The name also selects how the path is made: an empty one stands for the overlong path, one with
// a leading slash is taken as it is, and any other lies in the test's directory.
struct VFailureCase {
    const char* pName;
    WriteResult result;
    const char* pReason;
};

TEST(DriverWriteOutcome, FailuresGiveTheSystemsReason)
{
    VTempDir dir;
    // The directory must exist beforehand, or Write would simply create a file called "sub".
    std::filesystem::create_directory(dir.File("sub"));
    // With its extension the name has 304 characters, beyond the 255 that common file systems
    // allow for one name.
    const std::string tooLong = dir.File(std::string(300, 'n') + ".xml");
    const VFailureCase kCases[] = {
        {"sub", FileNotOpened, "Is a directory"},
        {"", FileNotOpened, "File name too long"},
#if !defined(_WIN32)
        {"/dev/full", FileNotWritten, "No space left on device"},
#endif
    };
    for (const VFailureCase& failure : kCases) {
        const std::string name = failure.pName;
        const std::string path = name.empty() ? tooLong : name[0] == '/' ? name : dir.File(name);
        // A device that this system lacks is skipped, since the path would then mean an ordinary
        // file.
        if (name[0] == '/' && !std::filesystem::exists(path)) continue;
        auto pRoot = ModelWithDocuments(1);
        EXPECT_EQ(failure.result, WriteWith(*pRoot, path)) << path;
        EXPECT_EQ(failure.pReason, LastWriteOutcome().reason) << path;
    }
}

} // namespace
