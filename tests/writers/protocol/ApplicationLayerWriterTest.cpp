// Application layer: timing values, negative response codes, sessions,
// security levels and the services wrapper.
#include "writers/protocol/VApplicationLayerTimingParametersWriter.h"
#include "writers/protocol/VApplicationLayerWriter.h"
#include "writers/protocol/VNegativeResponseCodeWriter.h"
#include "writers/protocol/VP2MaxWriter.h"
#include "writers/protocol/VP2StarMaxWriter.h"
#include "writers/protocol/VS3ServerTimeoutWriter.h"
#include "writers/protocol/VSecurityLevelWriter.h"
#include "writers/protocol/VServiceWriter.h"
#include "writers/protocol/VSessionWriter.h"

#include "support/WriterCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace NRoMDX30Writer;

namespace {

using NTest::Written;

// Fills each part of the layer once with linked sample data and compares the whole result with a
// golden file. The smaller tests below pin down single rules with literal text, so they are the
// better place to look when only one detail changes.
TEST(ApplicationLayerWriter, FullApplicationLayerMatchesGolden)
{
    NMDX40::VApplicationLayer layer;
    layer.SetComment(L"UDS");

    NMDX40::VApplicationLayerTimingParameters& timing = layer.MakeApplicationLayerTimingParameters();
    timing.SetComment(L"timing");
    NMDX40::VP2Max& p2Default = timing.MakeP2Max().Add();
    p2Default.SetSessionRefs(L"ses_default");
    p2Default.SetBaseMember(L"50");
    // P2_MAX holds an attribute and a value only. A comment set on it is dropped, which
    // EmptyValueIsEmptyElementWithEmptySessionRefs checks with literal text.
    p2Default.SetComment(L"never written");
    // Calling Make again gives back the existing list, so this Add appends a second entry and the
    // first one stays.
    NMDX40::VP2Max& p2Extended = timing.MakeP2Max().Add();
    p2Extended.SetSessionRefs(L"ses_extended");
    p2Extended.SetBaseMember(L"100");
    NMDX40::VP2StarMax& p2Star = timing.MakeP2StarMax().Add();
    // Several sessions are named in one attribute, as ids separated by a space. The references are
    // plain text here; no session with these ids exists in the model yet.
    p2Star.SetSessionRefs(L"ses_default ses_extended");
    p2Star.SetBaseMember(L"5000");
    NMDX40::VS3ServerTimeout& s3 = timing.MakeS3ServerTimeout().Add();
    s3.SetSessionRefs(L"ses_extended");
    s3.SetBaseMember(L"5000");

    NMDX40::VNegativeResponseCodeCollection& codes = layer.MakeNegativeResponseCodeCollection();
    codes.SetComment(L"response codes");
    codes.EditProcessingInstructions().Add(L"codes", L"all");
    NMDX40::VNegativeResponseCode& busy = codes.Add();
    busy.SetId(L"nrc_busy");
    busy.SetName(L"busyRepeatRequest");
    busy.SetNumber(0x21);
    busy.SetDescription(L"try again");
    busy.SetComment(L"busy");
    NMDX40::VNegativeResponseCode& conditions = codes.Add();
    conditions.SetId(L"nrc_conditions");
    conditions.SetName(L"conditionsNotCorrect");
    conditions.SetNumber(0x22);

    NMDX40::VSessionCollection& sessions = layer.MakeSessionCollection();
    NMDX40::VSession& defaultSession = sessions.Add();
    defaultSession.SetId(L"ses_default");
    defaultSession.SetName(L"Default");
    defaultSession.SetNumber(1);
    NMDX40::VSession& extended = sessions.Add();
    extended.SetId(L"ses_extended");
    extended.SetName(L"Extended");
    extended.SetNumber(3);
    extended.SetDescription(L"extended diagnostics");
    // Contains a less-than sign, which XML does not allow unescaped in element text.
    extended.SetEntryConditions(L"vehicle speed < 3 km/h");
    extended.SetExitConditions(L"S3 timeout");
    extended.EditProcessingInstructions().Add(L"session", L"extended");

    NMDX40::VSecurityLevelCollection& levels = layer.MakeSecurityLevelCollection();
    levels.SetComment(L"levels");
    NMDX40::VSecurityLevel& level = levels.Add();
    level.SetId(L"sec_1");
    level.SetDepRef(L"dep_sec");
    level.SetName(L"Level 1");
    level.MakeRequestSeedSf().SetSeedRef(L"seed_1");
    level.MakeRequestSeedSf().SetComment(L"never written");
    level.MakeSendKeySf().SetSeedRef(L"seed_1");
    level.SetDescription(L"programming");
    level.SetEntryConditions(L"engine off");
    level.SetExitConditions(L"reset");

    NMDX40::VService& service = layer.MakeServiceCollection().Add();
    service.SetId(L"svc_read");
    service.SetSessionRefs(L"ses_default");
    service.SetName(L"ReadDataByIdentifier");
    service.SetNumber(0x22);

    NTest::ExpectGolden(Written<VApplicationLayerWriter>(layer), "writers/protocol/application_layer.xml");
}

// Nothing has been created in this layer, yet the four wrappers appear. The timing parameters are
// not among them: without a timing object their element is left out entirely.
TEST(ApplicationLayerWriter, FourWrappersAlwaysWrittenInOrder)
{
    NMDX40::VApplicationLayer layer;
    EXPECT_EQ("<APPLICATION_LAYER>\n"
              "  <NEGATIVE_RESPONSE_CODES_SUPPORTED>\n"
              "  </NEGATIVE_RESPONSE_CODES_SUPPORTED>\n"
              "  <SESSIONS_SUPPORTED>\n"
              "  </SESSIONS_SUPPORTED>\n"
              "  <SECURITY_LEVELS_SUPPORTED>\n"
              "  </SECURITY_LEVELS_SUPPORTED>\n"
              "  <SERVICES_SUPPORTED>\n"
              "  </SERVICES_SUPPORTED>\n"
              "</APPLICATION_LAYER>\n",
              Written<VApplicationLayerWriter>(layer));
}

// Inside a wrapper the order is comment, processing instruction, then the entries. Comments start
// at column 0 and have a line break before their end mark, whatever the nesting depth, while the
// instruction is indented like an entry.
TEST(ApplicationLayerWriter, EachCollectionCommentComesFirstInItsWrapper)
{
    NMDX40::VApplicationLayer layer;
    layer.MakeNegativeResponseCodeCollection().SetComment(L"c1");
    // The session collection is requested three times and still ends up as one wrapper holding the
    // comment, the instruction and the session, so repeated Make calls work on the same object.
    layer.MakeSessionCollection().SetComment(L"c2");
    layer.MakeSessionCollection().EditProcessingInstructions().Add(L"p", L"2");
    // Only the id is set. NAME and NUMBER are written all the same, as an empty element and as
    // 0x00.
    layer.MakeSessionCollection().Add().SetId(L"s");
    layer.MakeSecurityLevelCollection().SetComment(L"c3");
    layer.MakeServiceCollection().SetComment(L"c4");
    EXPECT_EQ("<APPLICATION_LAYER>\n"
              "  <NEGATIVE_RESPONSE_CODES_SUPPORTED>\n"
              "<!--c1\n-->\n"
              "  </NEGATIVE_RESPONSE_CODES_SUPPORTED>\n"
              "  <SESSIONS_SUPPORTED>\n"
              "<!--c2\n-->\n"
              "    <?p 2?>\n"
              "    <SESSION ID='s'>\n"
              "      <NAME></NAME>\n"
              "      <NUMBER>0x00</NUMBER>\n"
              "    </SESSION>\n"
              "  </SESSIONS_SUPPORTED>\n"
              "  <SECURITY_LEVELS_SUPPORTED>\n"
              "<!--c3\n-->\n"
              "  </SECURITY_LEVELS_SUPPORTED>\n"
              "  <SERVICES_SUPPORTED>\n"
              "<!--c4\n-->\n"
              "  </SERVICES_SUPPORTED>\n"
              "</APPLICATION_LAYER>\n",
              Written<VApplicationLayerWriter>(layer));
}

// Sessions, negative response codes and services share the "0x%02X" number.
struct VHexCase {
    // Unsigned, so that the table can hold 0xFFFFFFFF without a change of sign.
    unsigned int number;
    const char* pText;
};

// Needs no state of its own. It only ties the test body to the case type, and the body runs once
// for each value listed in the instantiation below.
class HexNumber : public ::testing::TestWithParam<VHexCase> {};

TEST_P(HexNumber, SessionCodeAndServiceNumbersAreHexadecimal)
{
    // Built once and used for all three writers, so a writer that formats the number in its own
    // way fails here.
    const std::string number = std::string("  <NUMBER>") + GetParam().pText + "</NUMBER>\n";

    NMDX40::VSession session;
    session.SetId(L"s");
    session.SetNumber(GetParam().number);
    EXPECT_EQ("<SESSION ID='s'>\n  <NAME></NAME>\n" + number + "</SESSION>\n", Written<VSessionWriter>(session));

    NMDX40::VNegativeResponseCode code;
    code.SetId(L"n");
    code.SetNumber(GetParam().number);
    EXPECT_EQ("<NEGATIVE_RESPONSE_CODE ID='n'>\n  <NAME></NAME>\n" + number + "</NEGATIVE_RESPONSE_CODE>\n",
              Written<VNegativeResponseCodeWriter>(code));

    NMDX40::VService service;
    service.SetId(L"v");
    service.SetNumber(GetParam().number);
    // SESSION_REFS was never set but is expected as an empty attribute, unlike a missing DEP_REF,
    // which leaves no trace.
    EXPECT_EQ("<SERVICE ID='v' SESSION_REFS=''>\n  <NAME></NAME>\n" + number + "</SERVICE>\n",
              Written<VServiceWriter>(service));
}

// Two digits are a minimum and not a limit: 3 is padded to 0x03, while 418 = 1*256 + 10*16 + 2
// becomes 0x1A2 in full. Letters are upper case. The expected text doubles as the test name, so
// each one must be unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, HexNumber,
                         ::testing::Values(VHexCase{0, "0x00"}, VHexCase{3, "0x03"}, VHexCase{0x10, "0x10"},
                                           VHexCase{0x2E, "0x2E"}, VHexCase{0xFF, "0xFF"}, VHexCase{418, "0x1A2"},
                                           VHexCase{0xFFFFFFFFu, "0xFFFFFFFF"}),
                         [](const ::testing::TestParamInfo<VHexCase>& info) { return std::string(info.param.pText); });

// Without a value the element closes itself, and SESSION_REFS stays in place as an empty
// attribute. With a value, as for S3 below, the text stands between the tags on one line, with no
// added spaces or breaks.
TEST(TimingValueWriters, EmptyValueIsEmptyElementWithEmptySessionRefs)
{
    NMDX40::VP2Max p2;
    p2.SetComment(L"never written");
    EXPECT_EQ("<P2_MAX SESSION_REFS=''/>\n", Written<VP2MaxWriter>(p2));
    NMDX40::VP2StarMax p2Star;
    EXPECT_EQ("<P2_STAR_MAX SESSION_REFS=''/>\n", Written<VP2StarMaxWriter>(p2Star));
    NMDX40::VS3ServerTimeout s3;
    s3.SetSessionRefs(L"a b");
    s3.SetBaseMember(L"5000");
    EXPECT_EQ("<S3_SERVER_TIMEOUT SESSION_REFS='a b'>5000</S3_SERVER_TIMEOUT>\n", Written<VS3ServerTimeoutWriter>(s3));
}

TEST(ApplicationLayerTimingParametersWriter, ListsComeInFixedOrderWithoutWrappers)
{
    NMDX40::VApplicationLayerTimingParameters timing;
    // Built out of order: S3 first, then P2max twice.
    timing.MakeS3ServerTimeout().Add().SetBaseMember(L"s3");
    // The two entries keep the order in which they were added, a before b, but the list as a whole
    // moves ahead of S3. P2_STAR_MAX was never created, so nothing marks its place between them.
    timing.MakeP2Max().Add().SetBaseMember(L"a");
    timing.MakeP2Max().Add().SetBaseMember(L"b");
    EXPECT_EQ("<APPLICATION_LAYER_TIMING_PARAMETERS>\n"
              "  <P2_MAX SESSION_REFS=''>a</P2_MAX>\n"
              "  <P2_MAX SESSION_REFS=''>b</P2_MAX>\n"
              "  <S3_SERVER_TIMEOUT SESSION_REFS=''>s3</S3_SERVER_TIMEOUT>\n"
              "</APPLICATION_LAYER_TIMING_PARAMETERS>\n",
              Written<VApplicationLayerTimingParametersWriter>(timing));
}

// Covers a level with gaps: no send key and no entry conditions. Their elements are left out, and
// the parts around them keep their order.
TEST(SecurityLevelWriter, RequestSeedWithoutSendKeyThenOptionalTexts)
{
    NMDX40::VSecurityLevel level;
    level.SetId(L"sec_1");
    level.SetName(L"L1");
    // Creating the object is enough to get the element. The seed reference is never set, so it
    // appears as SEED_REF='', and the comment and instruction added below must not show up.
    NMDX40::VRequestSeedSf& seed = level.MakeRequestSeedSf();
    seed.SetComment(L"never written");
    seed.EditProcessingInstructions().Add(L"never", L"written");
    level.SetDescription(L"d");
    level.SetExitConditions(L"x");
    EXPECT_EQ("<SECURITY_LEVEL ID='sec_1'>\n"
              "  <NAME>L1</NAME>\n"
              "  <REQUEST_SEED_SF SEED_REF=''/>\n"
              "  <DESCRIPTION>d</DESCRIPTION>\n"
              "  <EXIT_CONDITIONS>x</EXIT_CONDITIONS>\n"
              "</SECURITY_LEVEL>\n",
              Written<VSecurityLevelWriter>(level));
}

// An unset description gives no element at all, whereas an unset NAME is written empty, as the
// hexadecimal number test shows for the same writer.
TEST(NegativeResponseCodeWriter, WithoutDescriptionHoldsExactlyNameAndNumber)
{
    NMDX40::VNegativeResponseCode code;
    code.SetId(L"nrc_sns");
    code.SetName(L"serviceNotSupported");
    code.SetNumber(0x11);
    EXPECT_EQ("<NEGATIVE_RESPONSE_CODE ID='nrc_sns'>\n"
              "  <NAME>serviceNotSupported</NAME>\n"
              "  <NUMBER>0x11</NUMBER>\n"
              "</NEGATIVE_RESPONSE_CODE>\n",
              Written<VNegativeResponseCodeWriter>(code));
}

} // namespace
