// A comment and processing instructions inside a routine parameter wrapper
// belong to its parameter collection, which has no element of its own in the
// MDX 4.0 form; the MDX 3.0 document writes them inside the same wrapper.
#include "ReaderTestSupport.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace NMDX40;

namespace {

const char kFixture[] = "routine-wrapper-markup.mdx40.xml";

TEST(WrapperMarkup, GoesToTheParameterCollection)
{
    const std::unique_ptr<VMdx> pModel = NReaderTest::ReadFixture(kFixture);
    ASSERT_TRUE(pModel);
    const VRoutine& routine = pModel->GetEcuData().RoutineCollection().At(0);
    const VRoutineRequestParameters& request = routine.GetRoutineStartParameters().RoutineRequestParameters();
    // The wrapper object must stay bare. Without these two checks, markup stored on both the
    // wrapper and its collection would go unnoticed.
    EXPECT_FALSE(request.HasComment());
    EXPECT_EQ(0u, request.ProcessingInstructionCollection().Count());
    ASSERT_TRUE(request.RoutineParam().HasComment());
    EXPECT_EQ(L"Address and size, as in the request of service 0x31", std::wstring(request.RoutineParam().GetComment()));
    // Has to stop on a wrong count, because the next line dereferences begin(), which an empty
    // collection does not allow.
    ASSERT_EQ(1u, request.RoutineParam().ProcessingInstructionCollection().Count());
    EXPECT_EQ(L"editor", std::wstring(request.RoutineParam().ProcessingInstructionCollection().begin()->GetName()));

    const VRoutineResponseParameters& response = routine.GetRoutineStartParameters().RoutineResponseParameters();
    EXPECT_FALSE(response.HasComment());
    EXPECT_TRUE(response.RoutineParam().HasComment());
    const VRoutineResponseParameters& results = routine.GetRoutineRequestResultsParameters().RoutineResponseParameters();
    EXPECT_EQ(1u, results.RoutineParam().ProcessingInstructionCollection().Count());
}

TEST(WrapperMarkup, TheMdx40WriterPutsItBackInTheWrapper)
{
    const std::unique_ptr<VMdx> pModel = NReaderTest::ReadFixture(kFixture);
    ASSERT_TRUE(pModel);
    // The comparison is byte for byte against the fixture itself, so the fixture must keep the
    // spacing and escaping of the writer's default layout; reformatting it by hand breaks this
    // test.
    EXPECT_EQ(NTest::ReadFile(NReaderTest::FixturePath(kFixture)), VMdx40XmlWriter().WriteString(*pModel));
}

TEST(WrapperMarkup, StandsInsideTheMdx30WrapperAndIsNoFinding)
{
    const std::unique_ptr<VMdx> pModel = NReaderTest::ReadFixture(kFixture);
    ASSERT_TRUE(pModel);
    // Findings of other kinds are tolerated here; only dropped comments or processing instructions
    // fail.
    for (const NRoMDX30Writer::VFinding& finding : NRoMDX30Writer::CheckDowngrade(*pModel))
        EXPECT_TRUE(finding.kind != NRoMDX30Writer::FindingKind::CommentDropped &&
                    finding.kind != NRoMDX30Writer::FindingKind::ProcessingInstructionsDropped)
            << finding.path << ": " << finding.message;

    NTest::VTempDir dir;
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const NRoMDX30Writer::WriteResult result =
        pWriter->Write(*pModel, NTest::Wide(dir.File("out.xml")).c_str(), NRoMDX30Writer::LayoutIndented);
    // The writer is destroyed before the result is asserted, because a failing ASSERT returns from
    // the test at once and would leak it.
    DestroyRoMDX30Writer(pWriter);
    ASSERT_EQ(NRoMDX30Writer::DocumentWritten, result);
    NTest::ExpectGolden(NTest::ReadFile(dir.File("out.xml")), "reader/routine-wrapper-markup.mdx30.xml");
}

} // namespace
