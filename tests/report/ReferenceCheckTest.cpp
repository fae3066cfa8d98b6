// The reference check hears the attributes of a write that keeps no text;
// these tests hold it to what the same writers put into the document.
#include "report/ReportFixtures.h"

#include "report/VDowngradeObserver.h"
#include "support/TestSupport.h"
#include "writers/root/VMdxWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// This set is both the filter in FromDocument and the coverage the first test demands, so a name
// added here also needs a setter call in BuildCleanModel.
const std::set<std::string> kReferenceAttributes = {
    "SESSION_REFS", "SECURITY_REFS", "SERVICE_REFS", "DEP_REF",      "NRC_REF",      "SEED_REF",
    "FAILURE_REF",  "ROUTINE_REFS",  "DID_REFS",     "ENUM_REFS",    "SUB_FIELD_REFS", "IOCP_REFS",
    "PARAM_REF",    "DID_REF",       "OP_CYCLE_REF", "EDR_REF",      "EDR_REFS",     "WARN_REF",
    "SNAPSHOT_REF", "INHIBITING_DTC_REFS", "SUB_FIELD_OR_CDP_REF", "PLL_REFS",
};

using VAttribute = std::pair<std::string, std::string>;

// Every "ID" and every reference attribute of the written document, in order.
struct VCarried {
    // A vector keeps order and repeats, so an ID written twice has to be reported twice.
    std::vector<std::string> ids;
    std::vector<VAttribute> references;
};

VCarried FromDocument(const NMDX40::VMdx& model)
{
    NTest::VEngineCapture capture(2);
    NRoMDX30Writer::VMdxWriter().Write(model);
    const std::string text = capture.Text();
    VCarried carried;
    // An upper-case letter must follow the bracket, which passes over end tags, comments and
    // processing instructions. Values are taken as single-quoted; group 1 holds the whole
    // attribute run, which the second expression then splits.
    const std::regex startTag("<[A-Z][A-Z0-9_]*((\\s+[A-Za-z_:]+='[^']*')*)\\s*/?>");
    const std::regex attribute("([A-Za-z_:]+)='([^']*)'");
    // The default-constructed iterator named end closes both this loop and the inner one.
    for (std::sregex_iterator tag(text.begin(), text.end(), startTag), end; tag != end; ++tag) {
        const std::string attributes = (*tag)[1].str();
        for (std::sregex_iterator it(attributes.begin(), attributes.end(), attribute); it != end; ++it) {
            const std::string name = (*it)[1].str();
            if (name == "ID") carried.ids.push_back((*it)[2].str());
            if (kReferenceAttributes.count(name)) carried.references.emplace_back(name, (*it)[2].str());
        }
    }
    return carried;
}

class VCollector : public NRoMDX30Writer::NReport::IDocumentNames {
public:
    void OnId(const wchar_t* pId) override { carried.ids.push_back(NTest::Utf8(pId)); }
    void OnReferences(const wchar_t* pAttribute, const wchar_t* pList) override
    {
        carried.references.emplace_back(NTest::Utf8(pAttribute), NTest::Utf8(pList));
    }
    VCarried carried;
};

// The listener has to be set before Run, because it hears IDs and references while the writers
// work. The findings vector is only there because the observer needs one; its content is dropped.
VCarried FromReport(const NMDX40::VMdx& model)
{
    std::vector<NRoMDX30Writer::VFinding> findings;
    NRoMDX30Writer::NReport::VDowngradeObserver observer(findings);
    VCollector collector;
    observer.SetListener(&collector);
    observer.Run(model);
    return collector.carried;
}

void ExpectSameCarried(const NMDX40::VMdx& model)
{
    const VCarried written = FromDocument(model);
    const VCarried reported = FromReport(model);
    EXPECT_EQ(reported.ids, written.ids);
    EXPECT_EQ(reported.references, written.references);
}

TEST(ReferenceCheck, ReportSeesTheIdsAndReferencesTheWritersWrite)
{
    NMDX40::VMdx model;
    NReportTest::BuildCleanModel(model);
    ExpectSameCarried(model);

    // The fixture has to reach every reference attribute to mean anything.
    std::set<std::string> names;
    // The loop binds to a member of the returned temporary, which keeps the whole temporary alive
    // until the loop ends.
    for (const VAttribute& reference : FromDocument(model).references) names.insert(reference.first);
    // FromDocument lets only names from the set through, so a mismatch means the fixture no longer
    // reaches some attribute.
    EXPECT_EQ(names, kReferenceAttributes);
}

TEST(ReferenceCheck, ReportSkipsWhatTheWritersLeaveOut)
{
    NMDX40::VMdx model;
    NReportTest::BuildLossyModel(model);
    ExpectSameCarried(model);
}

} // namespace
