// A model built in code can nest deeper than any stack: Write refuses it with
// an exception instead of overflowing, leaves no file, and the next Write is
// as if nothing had happened.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

using namespace NRoMDX30Writer;
using NTest::ReadFile;
using NTest::VTempDir;

namespace {

// FIELDs in FIELDs, `depth` of them below ADMINISTRATION.
std::unique_ptr<NMDX40::VMdx> NestedFields(int depth)
{
    auto pRoot = std::make_unique<NMDX40::VMdx>();
    pRoot->SetVersion(L"3.0");
    NMDX40::VField* pField = &pRoot->MakeAdministration().MakeTableFieldChoiceCollection().Add<NMDX40::VField>();
    for (int level = 1; level < depth; ++level) pField = &pField->MakeField().Add();
    return pRoot;
}

WriteResult WriteTo(NMDX40::VMdx& model, const std::string& path, int layout = LayoutIndented)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    struct VRelease {
        IRoMDX30Writer* p;
        ~VRelease() { DestroyRoMDX30Writer(p); }
    } release{pWriter};
    return pWriter->Write(model, NTest::Wide(path).c_str(), layout);
}

TEST(DriverDepthGuard, DeepModelThrowsLeavesNoFileAndTheNextWriteIsClean)
{
    // Built once for both layouts, destroyed at the end (without recursion).
    const std::unique_ptr<NMDX40::VMdx> pDeep = NestedFields(200000);
    for (const int layout : {LayoutCompact, LayoutIndented}) {
        VTempDir dir;
        std::ofstream(dir.File("kept.xml")) << "previous";
        try {
            WriteTo(*pDeep, dir.File("deep.xml"), layout);
            ADD_FAILURE() << "no exception";
        } catch (const std::length_error& error) {
            EXPECT_STREQ("the document nests elements deeper than 1000 levels", error.what());
        }
        try {
            WriteTo(*pDeep, dir.File("kept.xml"), layout);
            ADD_FAILURE() << "no exception";
        } catch (const std::length_error&) {
        }
        EXPECT_FALSE(std::filesystem::exists(dir.File("deep.xml")));
        EXPECT_EQ("previous", ReadFile(dir.File("kept.xml")));
        EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()));

        // The next document starts at level 0, unindented, with nothing of the deep one.
        auto pPlain = std::make_unique<NMDX40::VMdx>();
        pPlain->SetVersion(L"3.0");
        ASSERT_EQ(DocumentWritten, WriteTo(*pPlain, dir.File("next.xml"), LayoutIndented));
        const std::string next = ReadFile(dir.File("next.xml"));
        EXPECT_EQ(std::string::npos, next.find("FIELD"));
        EXPECT_NE(std::string::npos, next.find("\r\n<MDX VERSION='3.0'"));
    }
}

// The limit: 1000 nested elements are written, one more is refused. The
// root, ADMINISTRATION and the innermost FIELD's NAME are three of them.
TEST(DriverDepthGuard, LimitIsAThousandNestedElements)
{
    VTempDir dir;
    const std::unique_ptr<NMDX40::VMdx> pAtLimit = NestedFields(997);
    EXPECT_EQ(DocumentWritten, WriteTo(*pAtLimit, dir.File("at.xml")));
    const std::string text = ReadFile(dir.File("at.xml"));
    EXPECT_NE(std::string::npos, text.find("\n" + std::string(2 * 999, ' ') + "<NAME>"));
    const std::unique_ptr<NMDX40::VMdx> pOverLimit = NestedFields(998);
    EXPECT_THROW(WriteTo(*pOverLimit, dir.File("over.xml")), std::length_error);
    EXPECT_FALSE(std::filesystem::exists(dir.File("over.xml")));
}

} // namespace
