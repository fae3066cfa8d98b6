#include "support/WriterCapture.h"

#include <gtest/gtest-spi.h>

using namespace NTest;

namespace {

// The markers must catch other writers' elements in both forms, at any depth,
// and nothing else.
TEST(EcuDataWriterCapture, MarksDelegatedElements)
{
    const std::string text = "<A>\n"
                             "  <SUB_FIELD ID='x'>\n"
                             "    <LEAST_SIG_BIT>0</LEAST_SIG_BIT>\n"
                             "  </SUB_FIELD>\n"
                             "  <SUB_FIELDS>keep</SUB_FIELDS>\n"
                             "  <READABLE SERVICE_REFS='a' SESSION_REFS='b'/>\n"
                             "  <SUB_FIELD>\n"
                             "  </SUB_FIELD>\n"
                             "</A>\n";
    EXPECT_EQ(MarkDelegated(text, {"SUB_FIELD", "READABLE"}),
              "<A>\n"
              "  [SUB_FIELD]\n"
              "  <SUB_FIELDS>keep</SUB_FIELDS>\n"
              "  [READABLE]\n"
              "  [SUB_FIELD]\n"
              "</A>\n");
}

// A writer that leaves out a child another writer would write must fail the
// comparison: the marker stands for an element, not for "maybe".
TEST(EcuDataWriterCapture, AMissingDelegatedChildFails)
{
    const std::string expected = "<A>\n"
                                 "  [READABLE]\n"
                                 "  [SUB_FIELD]\n"
                                 "</A>\n";
    ExpectWithDelegated("<A>\n  <READABLE/>\n  <SUB_FIELD/>\n</A>\n", expected, {"READABLE", "SUB_FIELD"});
    EXPECT_NONFATAL_FAILURE(ExpectWithDelegated("<A>\n  <SUB_FIELD/>\n</A>\n", expected, {"READABLE", "SUB_FIELD"}),
                            "[READABLE]");
    EXPECT_NONFATAL_FAILURE(ExpectWithDelegated("<A>\n  <READABLE/>\n</A>\n", expected, {"READABLE", "SUB_FIELD"}),
                            "[SUB_FIELD]");
}

TEST(EcuDataWriterCapture, AnElementLeftOpenFails)
{
    EXPECT_NONFATAL_FAILURE(Capture([] {
                                NRoMDX30Writer::VStreamWriter::Instance().MTWriter().StartElement(L"A");
                                NRoMDX30Writer::VStreamWriter::Instance().MTWriter().CloseStartTag(0);
                            }),
                            "an element was left open");
}

} // namespace
