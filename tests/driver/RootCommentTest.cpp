// The root's comment is lent to the head of the file: the root writer does not
// see it, and the caller's model has it back when Write returns, however it ends.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace NRoMDX30Writer;

namespace {

WriteResult WriteOnce(NMDX40::VMdx& model, const std::string& path)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    struct VRelease {
        IRoMDX30Writer* p;
        ~VRelease() { DestroyRoMDX30Writer(p); }
    } release{pWriter};
    return pWriter->Write(model, NTest::Wide(path).c_str(), LayoutIndented);
}

// A root whose processing instructions the root writer asks for after its
// start tag: it notes whether the comment was visible then, and may fail there.
class VWatchedRoot : public NMDX40::VMdx {
public:
    bool fail = false;
    mutable int nAsked = 0;
    mutable bool commentSeen = false;

    const NMDX40::VProcessingInstructionCollection& ProcessingInstructionCollection() const override
    {
        ++nAsked;
        commentSeen = commentSeen || HasComment();
        if (fail) throw std::runtime_error("the model library failed");
        return NMDX40::VMdx::ProcessingInstructionCollection();
    }
};

TEST(RootComment, TwoWritesOfOneModelGiveIdenticalFiles)
{
    NMDX40::VMdxReadResult read = NMDX40::VMdxReader().ReadFile(std::string(ROMDX_SOURCE_DIR) + "/examples/body-controller.mdx40.xml");
    ASSERT_TRUE(read.pModel);
    const std::wstring comment = read.pModel->GetComment();
    ASSERT_FALSE(comment.empty());
    NTest::VTempDir dir;
    ASSERT_EQ(DocumentWritten, WriteOnce(*read.pModel, dir.File("first.xml")));
    ASSERT_EQ(DocumentWritten, WriteOnce(*read.pModel, dir.File("second.xml")));
    const std::string first = NTest::ReadFile(dir.File("first.xml"));
    EXPECT_EQ(first, NTest::ReadFile(dir.File("second.xml")));
    EXPECT_EQ(first, NTest::ReadFile(std::string(ROMDX_SOURCE_DIR) + "/examples/body-controller.mdx30.xml"));
    EXPECT_TRUE(read.pModel->HasComment());
    EXPECT_EQ(comment, read.pModel->GetComment());
}

TEST(RootComment, TheRootWriterSeesNoneAndTheCallerHasItBackOnEveryOutcome)
{
    NTest::VTempDir dir;
    struct VOutcome {
        const char* pName;
        bool fail;
        std::string path;
    };
    const VOutcome outcomes[] = {
        {"written", false, dir.File("doc.xml")},
        {"file not opened", false, dir.Path()},
        {"exception from the model", true, dir.File("failed.xml")},
    };
    for (const VOutcome& outcome : outcomes) {
        VWatchedRoot root;
        root.SetVersion(L"3.0");
        root.SetComment(L"head");
        root.fail = outcome.fail;
        if (outcome.fail) EXPECT_THROW(WriteOnce(root, outcome.path), std::runtime_error) << outcome.pName;
        else EXPECT_NO_THROW(WriteOnce(root, outcome.path)) << outcome.pName;
        EXPECT_GT(root.nAsked, 0) << outcome.pName;
        EXPECT_FALSE(root.commentSeen) << outcome.pName;
        EXPECT_TRUE(root.HasComment()) << outcome.pName;
        EXPECT_EQ(std::wstring(L"head"), root.GetComment()) << outcome.pName;
    }
    // A root without a comment stays without one; an empty comment stays an empty comment.
    VWatchedRoot none;
    none.SetVersion(L"3.0");
    EXPECT_EQ(DocumentWritten, WriteOnce(none, dir.File("none.xml")));
    EXPECT_FALSE(none.HasComment());
    VWatchedRoot empty;
    empty.SetVersion(L"3.0");
    empty.SetComment(L"");
    EXPECT_EQ(DocumentWritten, WriteOnce(empty, dir.File("empty.xml")));
    EXPECT_TRUE(empty.HasComment());
}

} // namespace
