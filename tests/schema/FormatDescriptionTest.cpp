// The format's description is current and agrees with the reader: the
// schemas and member tables in docs/ are what the def tables give now, and
// every document of the refusal table (tests/data/schema/refused) is refused
// by the reader with the error its first line names. check-schema.sh has
// xmllint refuse the same documents and validate the examples and fixtures.
#include "MdxFormatDescription.h"

#include "RoMDX40Model/VMdxReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kDocs = std::string(ROMDX_SOURCE_DIR) + "/docs/";

// Only the exact value "1" turns updating on; with "0" or "true" the tests still compare. The null
// test must come first, since getenv returns null for an unset variable and a std::string cannot
// be built from that.
bool Updating()
{
    const char* pUpdate = std::getenv("ROMDX_UPDATE_GOLDEN");
    return pUpdate && std::string(pUpdate) == "1";
}

// In update mode the file is overwritten and nothing is compared, so a run with the variable set
// says nothing about whether docs/ was current. Both directions use binary mode, so a difference
// in line ends counts as a difference.
void ExpectCurrent(const std::string& path, const std::string& expected)
{
    if (Updating()) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << expected;
        return;
    }
    // Comparing inside EXPECT_TRUE keeps two whole schemas out of the failure message; EXPECT_EQ
    // would print them.
    EXPECT_TRUE(NTest::ReadFile(path) == expected)
        << path << " is not what the def tables give; regenerate with ROMDX_UPDATE_GOLDEN=1 test_schema or mdx40-schema update .";
}

TEST(FormatDescription, SchemasAndMemberTablesAreCurrent)
{
    ExpectCurrent(kDocs + "mdx40-format.rng", NMdxFormat::RelaxNgSchema(false));
    ExpectCurrent(kDocs + "mdx40-format-strict.rng", NMdxFormat::RelaxNgSchema(true));
    // The page is compared with itself after its tables are replaced, so text that
    // ReplaceMemberTables leaves alone cannot fail the test.
    std::string doc = NTest::ReadFile(kDocs + "mdx40-format.md");
    // ASSERT stops here so that, in update mode, a page whose replacement failed is not written
    // back.
    ASSERT_TRUE(NMdxFormat::ReplaceMemberTables(doc, NMdxFormat::MemberTables())) << "the member-table markers are missing";
    ExpectCurrent(kDocs + "mdx40-format.md", doc);
}

TEST(FormatDescription, TablesNameEveryMemberWithItsTypeAndTexts)
{
    const std::string tables = NMdxFormat::MemberTables();
    // Each row is sought as a substring of the whole output: the order of rows and the class they
    // stand under are not checked.
    for (const char* pRow : {
             "| `DID_TYPE` | child element | enumeration DidType | yes | IDENTIFICATION, CONFIGURATION, MEASUREMENT, STATUS, IO_CONTROL |",
             "| `ID` | attribute | text | no |  |",
             "| `NUMBER` | child element | unsigned (decimal or 0x hexadecimal) | yes |  |",
             "| `RANGE_LOW` | child element | number | with `RANGE_HIGH` |  |",
             "| `DATE` \\| `DATE_WEEK` | child element, one of | object | no |  |",
             "| `UUDT_RESPONSE_ADDRESSES` | wrapper element | texts, each in `UUDT_ADDRESS` | no |  |",
             "| `SUB_FIELD` | child elements, any number | objects | no (may be none) |  |",
         })
        EXPECT_NE(std::string::npos, tables.find(pRow)) << pRow;
}

struct VRefusal {
    std::string file;
    bool strict;
    std::string expected; // the first error, "line:column: message"
};

std::vector<VRefusal> Refusals()
{
    std::vector<VRefusal> refusals;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ROMDX_TEST_DATA_DIR) + "/schema/refused")) {
        const std::string name = entry.path().filename().string();
        const std::string text = NTest::ReadFile(entry.path().string());
        const std::string head = "<!--refused: ";
        const std::size_t nEnd = text.find("-->");
        // compare returns non-zero for a text shorter than the prefix, so empty files land here
        // too. The failure is recorded and the loop goes on, so one bad header does not hide the
        // other documents.
        if (text.compare(0, head.size(), head) != 0 || nEnd == std::string::npos) {
            ADD_FAILURE() << name << " does not start with <!--refused: line:column: message-->";
            continue;
        }
        // The 13 characters of the prefix hold no closing marker, so nEnd is at least 13 and the
        // length cannot wrap. A header that reads 4:7: bad value after the prefix gives exactly
        // that text as expected.
        refusals.push_back({entry.path().string(), name.compare(0, 7, "strict.") == 0, text.substr(head.size(), nEnd - head.size())});
    }
    // directory_iterator promises no order; sorting makes failures appear in the same order on
    // each run.
    std::sort(refusals.begin(), refusals.end(), [](const VRefusal& a, const VRefusal& b) { return a.file < b.file; });
    return refusals;
}

TEST(FormatDescription, TheReaderRefusesEachDocumentOfTheRefusalTable)
{
    const std::vector<VRefusal> refusals = Refusals();
    // Without a lower bound, an empty directory would let the loop below pass without reading
    // anything.
    EXPECT_GE(refusals.size(), 20u);
    for (const VRefusal& refusal : refusals) {
        NMDX40::VMdxReaderOptions options;
        options.strict = refusal.strict;
        const NMDX40::VMdxReadResult result = NMDX40::VMdxReader(options).ReadFile(refusal.file);
        EXPECT_FALSE(result.pModel) << refusal.file;
        // front() on an empty vector is undefined, hence ASSERT. It ends the whole test, so the
        // documents after this one are not read.
        ASSERT_FALSE(result.errors.empty()) << refusal.file;
        const NMDX40::VMdxReadError& first = result.errors.front();
        EXPECT_EQ(refusal.expected, std::to_string(first.nLine) + ":" + std::to_string(first.nColumn) + ": " + first.message)
            << refusal.file;
        // Refused only for what strict reading asks: lenient reading takes it.
        if (refusal.strict) {
            EXPECT_TRUE(NMDX40::VMdxReader().ReadFile(refusal.file).pModel) << refusal.file;
        }
    }
}

} // namespace
