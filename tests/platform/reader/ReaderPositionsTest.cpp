// Where the reader says things are: object positions, error places counted
// on incrementally (checked against a plain count), errors past the limit,
// and what lenient reading fills in.
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace NMDX40;

namespace {

// "line:column" of each of the byte offsets (ascending), counted the plain way in one pass.
std::vector<std::string> PlacesOf(const std::string& text, const std::vector<std::size_t>& offsets)
{
    std::vector<std::string> places;
    unsigned int nLine = 1, nColumn = 1;
    std::size_t i = 0;
    for (std::size_t nOffset : offsets) {
        for (; i < nOffset; ++i) {
            if (text[i] == '\n') {
                ++nLine;
                nColumn = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                ++nColumn;
            }
        }
        places.push_back(std::to_string(nLine) + ":" + std::to_string(nColumn));
    }
    return places;
}

std::string PlaceText(const VMdxSourcePosition& position)
{
    return std::to_string(position.nLine) + ":" + std::to_string(position.nColumn);
}

const char kTwoServices[] = "<MDX VERSION=\"4\">\n"
                            "  <PROTOCOL>\n"
                            "    <APPLICATION_LAYER><NEGATIVE_RESPONSE_CODES_SUPPORTED/><SESSIONS_SUPPORTED/>\n"
                            "      <SECURITY_LEVELS_SUPPORTED/>\n"
                            "      <!-- \xC3\xA9t\xC3\xA9 --><SERVICES_SUPPORTED><SERVICE ID=\"a\" SESSION_REFS=\"\"><NAME/><NUMBER>1</NUMBER></SERVICE>\n"
                            "\t<SERVICE ID=\"b\" SESSION_REFS=\"\"><NAME/><NUMBER>2</NUMBER></SERVICE></SERVICES_SUPPORTED>\n"
                            "    </APPLICATION_LAYER>\n"
                            "  </PROTOCOL>\n"
                            "</MDX>\n";

TEST(ReaderPositions, EachObjectKnowsWhereItsElementStarts)
{
    const std::string xml = kTwoServices;
    VMdxReaderOptions options;
    options.recordPositions = true;
    const VMdxReadResult result = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(result.pModel) << NReaderTest::ErrorLines(result.errors).front();
    const VApplicationLayer& layer = result.pModel->GetProtocol().GetApplicationLayer();
    auto placeOf = [&result](const VMdxElement& element) {
        const auto found = result.positions.find(&element);
        return found == result.positions.end() ? std::string("none") : PlaceText(found->second);
    };
    EXPECT_EQ("1:1", placeOf(*result.pModel));
    EXPECT_EQ("2:3", placeOf(result.pModel->GetProtocol()));
    EXPECT_EQ("3:5", placeOf(layer));
    EXPECT_EQ("3:24", placeOf(layer.NegativeResponseCodeCollection()));
    EXPECT_EQ("5:19", placeOf(layer.ServiceCollection())); // the comment's two accented letters are one column each
    EXPECT_EQ("5:39", placeOf(layer.ServiceCollection().At(0)));
    EXPECT_EQ("6:2", placeOf(layer.ServiceCollection().At(1)));
    // Every object with an element of its own has a place, on the line it knows.
    std::size_t nObjects = 0;
    NReaderTest::Walk(*result.pModel, [&](const VMdxElement& element, const VMdxClassInfo&) {
        const auto found = result.positions.find(&element);
        if (found == result.positions.end()) return;
        ++nObjects;
        EXPECT_EQ(element.GetSourceLine(), found->second.nLine);
    });
    EXPECT_EQ(result.positions.size(), nObjects);
    EXPECT_EQ(9u, nObjects);

    // Off by default: only the lines.
    const VMdxReadResult plain = VMdxReader().ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(plain.pModel);
    EXPECT_TRUE(plain.positions.empty());
    EXPECT_EQ(6u, plain.pModel->GetProtocol().GetApplicationLayer().ServiceCollection().At(1).GetSourceLine());
}

// A document whose DIDs each lack their NAME (found at the DID's end, behind
// the place of the DID's unknown child) and hold an unknown element; lines are
// long or short at random, with multi-byte characters, so the count goes on
// from the cursor, from checkpoints and from line starts.
TEST(ReaderPositions, ErrorPlacesMatchAPlainCountOnLongAndShortLines)
{
    for (const bool positions : {false, true}) {
        std::mt19937 random(7);
        std::string xml = "<MDX VERSION=\"4\"><ECU_DATA><ROUTINE_IDENTIFIERS/><DATA_IDENTIFIERS>";
        std::vector<std::size_t> offsets;
        std::vector<std::string> messages;
        for (int i = 0; i < 400; ++i) {
            if (random() % 40 == 0) xml += "\n";
            offsets.push_back(xml.size());
            messages.push_back("missing element 'NAME' in 'DID'");
            xml += "<DID><NUMBER>1</NUMBER><DID_TYPE>STATUS</DID_TYPE><!--";
            const std::size_t nFiller = random() % 20000;
            for (std::size_t k = 0; k < nFiller; ++k) xml += k % 3 ? "x" : "\xE2\x82\xAC";
            xml += "-->";
            offsets.push_back(xml.size());
            messages.push_back("unknown element 'FOO' in 'DID' (allowed: NAME, SHORTNAME, NUMBER, DESCRIPTION, BYTE_SIZE, DID_TYPE, "
                               "DID_ACCESS_PARAMETERS, SUB_FIELD, IMPLEMENTATION_STATUS)");
            xml += "<FOO/></DID>";
        }
        std::vector<std::string> expected = PlacesOf(xml, offsets);
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] += ": " + messages[i];
        xml += "</DATA_IDENTIFIERS></ECU_DATA></MDX>";
        VMdxReaderOptions options;
        options.strict = true;
        options.nMaxErrors = 1000;
        options.recordPositions = positions;
        const VMdxReadResult result = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
        EXPECT_EQ(expected, NReaderTest::ErrorLines(result.errors)) << (positions ? "with positions" : "without positions");
    }
}

// The unknown elements come first in the text; the missing members of the
// DIDs, found when each DID ends, are past the limit and counted too.
TEST(ReaderPositions, ErrorsFoundPastTheLimitAreCountedWhateverTheirKind)
{
    const std::string did = "<DID><NUMBER>x</NUMBER></DID>";
    const std::string xml = "<MDX VERSION=\"4\"><X/><Y/><ECU_DATA><ROUTINE_IDENTIFIERS/><DATA_IDENTIFIERS>" + did + did +
                            "</DATA_IDENTIFIERS></ECU_DATA></MDX>";
    VMdxReaderOptions options;
    options.strict = true;
    for (const std::size_t nLimit : {1u, 2u, 3u, 100u}) {
        options.nMaxErrors = nLimit;
        const VMdxReadResult result = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
        // Two unknown elements, and per DID a bad number, NAME and DID_TYPE missing.
        EXPECT_EQ(std::min<std::size_t>(nLimit, 8), result.errors.size()) << nLimit;
        EXPECT_EQ(8 - result.errors.size(), result.nErrorsNotKept) << nLimit;
        EXPECT_FALSE(result.pModel);
    }
}

// Three mandatory members missing: a SERVICE's NUMBER, a DID's DID_TYPE and
// the ECU data's ROUTINE_IDENTIFIERS.
const char kThreeMissing[] = "<MDX VERSION=\"4\">\n"
                             "  <PROTOCOL>\n"
                             "    <APPLICATION_LAYER>\n"
                             "      <NEGATIVE_RESPONSE_CODES_SUPPORTED/>\n"
                             "      <SESSIONS_SUPPORTED/>\n"
                             "      <SECURITY_LEVELS_SUPPORTED/>\n"
                             "      <SERVICES_SUPPORTED>\n"
                             "        <SERVICE ID=\"svc_22\" SESSION_REFS=\"ses_default\">\n"
                             "          <NAME>ReadDataByIdentifier</NAME>\n"
                             "        </SERVICE>\n"
                             "      </SERVICES_SUPPORTED>\n"
                             "    </APPLICATION_LAYER>\n"
                             "  </PROTOCOL>\n"
                             "  <ECU_DATA>\n"
                             "    <DATA_IDENTIFIERS>\n"
                             "      <DID ID=\"did_vin\">\n"
                             "        <NAME>VIN</NAME>\n"
                             "        <NUMBER>0xF190</NUMBER>\n"
                             "      </DID>\n"
                             "    </DATA_IDENTIFIERS>\n"
                             "  </ECU_DATA>\n"
                             "</MDX>\n";

TEST(ReaderFilledIn, LenientReadingNamesEachMemberItFilledIn)
{
    const std::string xml = kThreeMissing;
    const VMdxReadResult result = VMdxReader().ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(result.pModel);
    std::vector<std::string> lines;
    for (const VMdxFilledMember& filled : result.filledIn)
        lines.push_back(PlaceText(filled.position) + " " + filled.member + " = '" + filled.value + "'");
    EXPECT_EQ((std::vector<std::string>{"8:9 NUMBER = '0'", "14:3 ROUTINE_IDENTIFIERS = ''", "16:7 DID_TYPE = 'IDENTIFICATION'"}), lines);
    ASSERT_EQ(3u, result.filledIn.size());
    const VMdx& model = *result.pModel;
    EXPECT_EQ(&model.GetProtocol().GetApplicationLayer().ServiceCollection().At(0), result.filledIn[0].pElement);
    EXPECT_EQ(&model.GetEcuData(), result.filledIn[1].pElement);
    EXPECT_EQ(&model.GetEcuData().DidCollection().At(0), result.filledIn[2].pElement);

    // Strict reading refuses the same three.
    VMdxReaderOptions options;
    options.strict = true;
    const VMdxReadResult strict = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
    EXPECT_EQ((std::vector<std::string>{"8:9: missing element 'NUMBER' in 'SERVICE'", "14:3: missing element 'ROUTINE_IDENTIFIERS' in 'ECU_DATA'",
                                        "16:7: missing element 'DID_TYPE' in 'DID'"}),
              NReaderTest::ErrorLines(strict.errors));
    EXPECT_TRUE(strict.filledIn.empty());
}

TEST(ReaderFilledIn, AttributesDoublesAndTextsOfTheirOwn)
{
    const std::string xml = "<MDX><PROTOCOL><APPLICATION_LAYER><NEGATIVE_RESPONSE_CODES_SUPPORTED/><SESSIONS_SUPPORTED/>"
                            "<SECURITY_LEVELS_SUPPORTED/><SERVICES_SUPPORTED><SERVICE ID=\"s\" SESSION_REFS=\"\"><NAME/><NUMBER>1</NUMBER>"
                            "<SUBFUNCTIONS_SUPPORTED><SPR_SUPPORTED> </SPR_SUPPORTED></SUBFUNCTIONS_SUPPORTED></SERVICE>"
                            "</SERVICES_SUPPORTED></APPLICATION_LAYER></PROTOCOL><ECU_DATA><DATA_IDENTIFIERS><DID><NAME/><NUMBER>1</NUMBER>"
                            "<DID_TYPE>STATUS</DID_TYPE><SUB_FIELD><LEAST_SIG_BIT>0</LEAST_SIG_BIT><MOST_SIG_BIT>7</MOST_SIG_BIT>"
                            "<NUMERIC_RANGES><READ_RANGE><MAX_READ_VALUE>1</MAX_READ_VALUE></READ_RANGE></NUMERIC_RANGES>"
                            "</SUB_FIELD></DID></DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA></MDX>";
    const VMdxReadResult result = VMdxReader().ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(result.pModel) << NReaderTest::ErrorLines(result.errors).front();
    std::vector<std::string> lines;
    for (const VMdxFilledMember& filled : result.filledIn)
        lines.push_back(PlaceText(filled.position) + " " + filled.member + " = '" + filled.value + "'");
    EXPECT_EQ((std::vector<std::string>{"1:1 VERSION = ''", "1:221 text() = 'YES'", "1:514 MIN_READ_VALUE = '0'"}), lines);
    EXPECT_EQ(result.pModel.get(), result.filledIn.front().pElement);
}

TEST(ReaderFilledIn, AFailedReadKeepsNoPointersIntoAModelItDidNotGive)
{
    const std::string bad = "<MDX><ECU_DATA><DATA_IDENTIFIERS><DID/></DATA_IDENTIFIERS></ECU_DATA><FOO/></MDX>";
    VMdxReaderOptions options;
    options.recordPositions = true;
    const VMdxReadResult failed = VMdxReader(options).ReadBuffer(bad.data(), bad.size());
    EXPECT_FALSE(failed.pModel);
    EXPECT_EQ(1u, failed.errors.size());
    EXPECT_TRUE(failed.filledIn.empty());
    EXPECT_TRUE(failed.positions.empty());
}

} // namespace
