// The document and its downgrade report in one walk of the model: the same
// bytes as the document alone, the same findings as the report alone.
#include "ReportFixtures.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/ModelGenerator.h"
#include "support/RandomModelSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using NRoMDX30Writer::VDowngradeCheck;

struct VStringSink final : NRoMDX30Writer::IByteSink {
    std::string bytes;
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        bytes.append(pBytes, nBytes);
        return true;
    }
};

// Both ways on one model: apart (the report, then the document) and together.
void ExpectOneWalkGivesBoth(NMDX40::VMdx& model, std::size_t nMaxKept, const std::string& what)
{
    const VDowngradeCheck apart = NRoMDX30Writer::CheckDowngrade(model, nMaxKept);
    VStringSink alone;
    ASSERT_EQ(NRoMDX30Writer::DocumentWritten, NRoMDX30Writer::WriteDocument(model, alone, 2)) << what;
    const std::uint64_t nElements = NRoMDX30Writer::LastWriteOutcome().nElements;

    VDowngradeCheck together;
    together.findings.push_back({});  // what the check held before is replaced
    VStringSink both;
    ASSERT_EQ(NRoMDX30Writer::DocumentWritten, NRoMDX30Writer::WriteDocument(model, both, 2, together, nMaxKept))
        << what;
    EXPECT_EQ(alone.bytes, both.bytes) << what;
    EXPECT_EQ(nElements, NRoMDX30Writer::LastWriteOutcome().nElements) << what;
    EXPECT_EQ(NRoMDX30Writer::FindingsToJson(apart.findings), NRoMDX30Writer::FindingsToJson(together.findings))
        << what;
    EXPECT_EQ(apart.nNotKept, together.nNotKept) << what;
}

TEST(OneWalk, LossyModelGivesItsDocumentAndEveryFinding)
{
    NMDX40::VMdx model;
    NReportTest::BuildLossyModel(model);
    ExpectOneWalkGivesBoth(model, static_cast<std::size_t>(-1), "all");
    ExpectOneWalkGivesBoth(model, 3, "at most 3");
    // The root's comment goes to the head of the file: no finding either way.
    model.SetComment(L"at the head");
    ExpectOneWalkGivesBoth(model, static_cast<std::size_t>(-1), "with a root comment");
    EXPECT_TRUE(model.HasComment());
}

// Random models hold repeated IDs, dangling references, invalid values and
// comments everywhere: the cases where the report walks twice.
TEST(OneWalk, RandomModelsGiveTheirDocumentAndEveryFinding)
{
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        NTest::VRandomModelSource source(seed);
        std::unique_ptr<NMDX40::VMdx> pModel = NTest::BuildModel(source);
        ExpectOneWalkGivesBoth(*pModel, static_cast<std::size_t>(-1), "seed " + std::to_string(seed));
    }
}

} // namespace
