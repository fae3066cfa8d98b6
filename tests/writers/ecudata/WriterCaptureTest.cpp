#include "WriterCapture.h"

using namespace NTest::NWriterCapture;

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

} // namespace
