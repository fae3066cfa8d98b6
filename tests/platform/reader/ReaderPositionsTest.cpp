// Where the reader says things are: object positions, error places counted
// on incrementally (checked against a plain count), errors past the limit,
// and what lenient reading fills in.
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace NMDX40;

namespace {

// "line:column" of each of the byte offsets (ascending), counted the plain way in one pass.
std::vector<std::string> PlacesOf(const std::string& text, const std::vector<std::size_t>& offsets)
{
    std::vector<std::string> places;
    unsigned int nLine = 1, nColumn = 1;
    // Kept across the offsets, so the text is walked only once. That is why they have to ascend: a
    // smaller offset would not move back but get the place already reached.
    std::size_t i = 0;
    for (std::size_t nOffset : offsets) {
        for (; i < nOffset; ++i) {
            if (text[i] == '\n') {
                ++nLine;
                nColumn = 1;
            } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                // Bytes of the form 10xxxxxx continue a character and add no column. For C3 A9 the
                // first byte counts and the second does not, so the letter takes one column. A tab
                // takes one as well.
                ++nColumn;
            }
        }
        // Stored before the byte at the offset itself is counted, so offset 0 gives "1:1" and an
        // offset right behind a '\n' gives column 1 of the next line.
        places.push_back(std::to_string(nLine) + ":" + std::to_string(nColumn));
    }
    return places;
}

// Writes a place in the same form as PlacesOf, so that the two can be compared as strings.
std::string PlaceText(const VMdxSourcePosition& position)
{
    return std::to_string(position.nLine) + ":" + std::to_string(position.nColumn);
}

// The spaces, the tab and the line breaks are part of the test, because the places expected below
// are counted on them. On the fifth line, six spaces and a comment of 12 columns put
// SERVICES_SUPPORTED at column 19.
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
    // Looks an object up by its address. The word "none" lets a missing entry show up as an
    // ordinary mismatch instead of a null pointer being read.
    auto placeOf = [&result](const VMdxElement& element) {
        const VMdxSourcePosition* pFound = result.positions.Find(&element);
        return pFound ? PlaceText(*pFound) : std::string("none");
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
        const VMdxSourcePosition* pFound = result.positions.Find(&element);
        // Objects without an entry are passed over here. The comparison with Size() below then
        // shows that the table holds no entry for anything outside the model.
        if (!pFound) return;
        ++nObjects;
        EXPECT_EQ(element.GetSourceLine(), pFound->nLine);
    });
    EXPECT_EQ(result.positions.Size(), nObjects);
    // MDX, PROTOCOL, APPLICATION_LAYER, its three empty collections, SERVICES_SUPPORTED and the
    // two SERVICEs. NAME and NUMBER are plain values and have no entry.
    EXPECT_EQ(9u, nObjects);

    // Off by default: only the lines.
    const VMdxReadResult plain = VMdxReader().ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(plain.pModel);
    EXPECT_TRUE(plain.positions.Empty());
    // The line is kept in the object itself, so it is there even when no positions are recorded.
    EXPECT_EQ(6u, plain.pModel->GetProtocol().GetApplicationLayer().ServiceCollection().At(1).GetSourceLine());
}

// Thousands of DIDs (more than one slab of objects) on lines of every length,
// with multi-byte names and comments before them on the same line: every
// DID's place is the plain count's, and so is that of the DID's SUB_FIELD.
TEST(ReaderPositions, EveryObjectsPlaceMatchesAPlainCountAfterMultiByteText)
{
    std::mt19937 random(11);
    std::string xml = "<MDX VERSION=\"4\">\n<ECU_DATA><ROUTINE_IDENTIFIERS/>\n  <DATA_IDENTIFIERS>";
    // Two offsets per DID, its own and its SUB_FIELD's, added as the text grows. They therefore
    // ascend, as PlacesOf requires.
    std::vector<std::size_t> offsets;
    const int nDids = 6000;
    for (int i = 0; i < nDids; ++i) {
        if (random() % 3 == 0) xml += "\n" + std::string(random() % 5, '\t');
        // 19 bytes but only 14 columns, so a place behind it that was counted in bytes would be
        // five too far right.
        if (random() % 4 == 0) xml += "<!-- \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 -->";
        // Taken after the optional line break and comment, so that it is the offset of the '<' of
        // the DID itself.
        offsets.push_back(xml.size());
        xml += "<DID><NAME>Temp\xC3\xA9rature \xE2\x82\xAC" + std::to_string(i) + "</NAME><NUMBER>1</NUMBER><DID_TYPE>STATUS</DID_TYPE>";
        if (random() % 2 == 0) xml += "\n   ";
        offsets.push_back(xml.size());
        xml += "<SUB_FIELD><NAME>\xE4\xB8\xAD</NAME></SUB_FIELD></DID>";
    }
    xml += "</DATA_IDENTIFIERS></ECU_DATA></MDX>\n";
    VMdxReaderOptions options;
    options.recordPositions = true;
    const VMdxReadResult result = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(result.pModel) << NReaderTest::ErrorLines(result.errors).front();
    const VDidCollection& dids = result.pModel->GetEcuData().DidCollection();
    ASSERT_EQ(static_cast<std::size_t>(nDids), dids.Count());
    const std::vector<std::string> expected = PlacesOf(xml, offsets);
    std::vector<std::string> places;
    auto placeOf = [&result](const VMdxElement& element) {
        const VMdxSourcePosition* pFound = result.positions.Find(&element);
        return pFound ? PlaceText(*pFound) : std::string("none");
    };
    for (std::size_t i = 0; i < dids.Count(); ++i) {
        places.push_back(placeOf(dids.At(i)));
        // The placeholder keeps two strings per DID, so one missing SUB_FIELD does not shift the
        // rest of the list against the expected one.
        places.push_back(dids.At(i).SubField().Count() == 1 ? placeOf(dids.At(i).SubField().At(0)) : "no sub-field");
    }
    EXPECT_EQ(expected, places);
    // The collection has a place of its own, that of the DATA_IDENTIFIERS tag behind two spaces on
    // the third line.
    EXPECT_EQ("3:3", placeOf(dids));
    EXPECT_EQ(nullptr, result.positions.Find(nullptr));
}

// The table on its own, with the orders a read may give it: rising, runs of
// rising addresses in any order (slabs), runs that overlap, one object twice.
TEST(ReaderPositions, TheTableFindsEveryEntryWhateverOrderItCameIn)
{
    // Slots of one array have addresses that rise with their index, so the numbers in a case
    // describe an order of addresses. None of the cases uses slot 63, which later serves as the
    // object that is not in the table.
    static char slots[64];
    auto at = [](std::size_t i) { return reinterpret_cast<const VMdxElement*>(&slots[i]); }; // addresses only, never read
    const std::vector<std::pair<std::string, std::vector<std::size_t>>> cases = {
        {"rising", {0, 1, 2, 5, 9}},
        {"runs out of order", {20, 21, 22, 23, 10, 11, 12, 30, 31, 0, 1}},
        {"overlapping runs", {0, 2, 4, 6, 1, 3, 5, 7}},
        {"falling", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"one object twice", {3, 4, 3}},
    };
    for (const auto& [name, order] : cases) {
        // Find has to give the same answers whether or not Index was called first.
        for (const bool indexed : {false, true}) {
            VMdxSourcePositions positions;
            for (std::size_t k = 0; k < order.size(); ++k)
                positions.Add(at(order[k]), {static_cast<unsigned int>(order[k]) + 1, static_cast<unsigned int>(k) + 1});
            if (indexed) positions.Index();
            // An object added twice counts twice: 3, 4, 3 makes a size of three.
            EXPECT_EQ(order.size(), positions.Size()) << name;
            for (const std::size_t i : order) {
                const VMdxSourcePosition* pFound = positions.Find(at(i));
                ASSERT_TRUE(pFound) << name << " " << i;
                EXPECT_EQ(i + 1, pFound->nLine) << name << " " << i << (indexed ? " indexed" : "");
            }
            EXPECT_EQ(nullptr, positions.Find(at(63))) << name;
            EXPECT_EQ(nullptr, positions.Find(nullptr)) << name;
        }
    }
}

// A document whose DIDs each lack their NAME (found at the DID's end, behind
// the place of the DID's unknown child) and hold an unknown element; lines are
// long or short at random, with multi-byte characters, so the count goes on
// from the cursor, from checkpoints and from line starts.
TEST(ReaderPositions, ErrorPlacesMatchAPlainCountOnLongAndShortLines)
{
    // Error places must not depend on whether positions are recorded, so both settings are held
    // against the same plain count.
    for (const bool positions : {false, true}) {
        // Seeded again inside the loop, so both settings read exactly the same document.
        std::mt19937 random(7);
        std::string xml = "<MDX VERSION=\"4\"><ECU_DATA><ROUTINE_IDENTIFIERS/><DATA_IDENTIFIERS>";
        std::vector<std::size_t> offsets;
        std::vector<std::string> messages;
        for (int i = 0; i < 400; ++i) {
            // About one DID in forty starts a new line, so a line mostly holds many DIDs and can
            // become very long.
            if (random() % 40 == 0) xml += "\n";
            // A missing NAME is reported at the start of its DID, so this offset goes in before
            // that of FOO. The expected list is thus in text order, although the reader finds the
            // missing member only after FOO.
            offsets.push_back(xml.size());
            messages.push_back("missing element 'NAME' in 'DID'");
            xml += "<DID><NUMBER>1</NUMBER><DID_TYPE>STATUS</DID_TYPE><!--";
            const std::size_t nFiller = random() % 20000;
            // One character in three is a euro sign of three bytes: six characters make ten bytes
            // but six columns, so byte and column counts soon lie thousands apart.
            for (std::size_t k = 0; k < nFiller; ++k) xml += k % 3 ? "x" : "\xE2\x82\xAC";
            xml += "-->";
            offsets.push_back(xml.size());
            messages.push_back("unknown element 'FOO' in 'DID' (allowed: NAME, SHORTNAME, NUMBER, DESCRIPTION, BYTE_SIZE, DID_TYPE, "
                               "DID_ACCESS_PARAMETERS, SUB_FIELD, IMPLEMENTATION_STATUS)");
            xml += "<FOO/></DID>";
        }
        // The closing tags can still be missing here, because the places depend only on the text
        // before the last offset.
        std::vector<std::string> expected = PlacesOf(xml, offsets);
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] += ": " + messages[i];
        xml += "</DATA_IDENTIFIERS></ECU_DATA></MDX>";
        VMdxReaderOptions options;
        // Lenient reading would fill in the missing NAME instead of reporting it.
        options.strict = true;
        // The 400 DIDs give 800 errors, so the limit has to be above that for the whole list to be
        // kept.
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
    // Needed for the count of eight: without it the missing NAME and DID_TYPE would be filled in
    // and not be errors.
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
    // pElement is the object that lacked the member, inside the returned model, so it may be used
    // only as long as that model lives.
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
    // The two lists do not mix: what strict reading reports as an error is not also listed as
    // filled in.
    EXPECT_TRUE(strict.filledIn.empty());
}

TEST(ReaderFilledIn, AttributesDoublesAndTextsOfTheirOwn)
{
    // Three gaps of different kinds: the root has no VERSION, SPR_SUPPORTED holds only a space,
    // and READ_RANGE has no MIN_READ_VALUE. The pieces join to a single line, so a column is the
    // byte offset plus one, and changing a tag moves the places behind it.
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
    // An element's own text has no member name and is listed as "text()". Its place is the start
    // tag of SPR_SUPPORTED, behind 220 bytes. The missing minimum is placed at its READ_RANGE.
    EXPECT_EQ((std::vector<std::string>{"1:1 VERSION = ''", "1:221 text() = 'YES'", "1:514 MIN_READ_VALUE = '0'"}), lines);
    EXPECT_EQ(result.pModel.get(), result.filledIn.front().pElement);
}

// Past nMaxFilledIn only the first ones in text order are kept, though an
// element's missing members are found at its end: here the root's, found
// last, comes first.
TEST(ReaderFilledIn, TheFirstInTextOrderAreKeptAndTheRestCounted)
{
    std::string xml = "<MDX><ECU_DATA><DATA_IDENTIFIERS>";
    // Each DID lacks just its DID_TYPE and starts a new line, so the first stands at 2:1 and the
    // last at 3001:1. With the root's missing VERSION that makes 3001 entries.
    for (int i = 0; i < 3000; ++i) xml += "\n<DID><NAME/><NUMBER>1</NUMBER></DID>";
    xml += "</DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA></MDX>";
    // Read with the default limit, which has room for all the entries. This list is the reference
    // for the shortened ones.
    const VMdxReadResult all = VMdxReader().ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(all.pModel) << NReaderTest::ErrorLines(all.errors).front();
    ASSERT_EQ(3001u, all.filledIn.size());
    EXPECT_EQ(0u, all.nFilledInNotKept);
    EXPECT_EQ("1:1 VERSION", PlaceText(all.filledIn.front().position) + " " + all.filledIn.front().member);
    // With a limit of 1, only the root's entry may remain, though it is found after 3000 others,
    // so a full list still has to give way to an earlier place. 3000 leaves out just the last DID,
    // and 3001 is an exact fit.
    for (const std::size_t nMax :
         {std::size_t{1}, std::size_t{2}, std::size_t{1500}, std::size_t{3000}, std::size_t{3001}}) {
        VMdxReaderOptions options;
        options.nMaxFilledIn = nMax;
        const VMdxReadResult read = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
        ASSERT_TRUE(read.pModel);
        ASSERT_EQ(nMax, read.filledIn.size());
        // What is kept and what is left out always add up to 3001, so a limit of 1500 must report
        // 1501.
        EXPECT_EQ(3001u - nMax, read.nFilledInNotKept);
        for (std::size_t i = 0; i < nMax; ++i) {
            ASSERT_EQ(PlaceText(all.filledIn[i].position) + " " + all.filledIn[i].member,
                      PlaceText(read.filledIn[i].position) + " " + read.filledIn[i].member)
                << "entry " << i << " of " << nMax;
        }
    }
}

TEST(ReaderFilledIn, AFailedReadKeepsNoPointersIntoAModelItDidNotGive)
{
    // FOO is the only error. The gaps in the DID and the missing VERSION are the kind that lenient
    // reading fills in, so there would be entries to hand over if the read had succeeded.
    const std::string bad = "<MDX><ECU_DATA><DATA_IDENTIFIERS><DID/></DATA_IDENTIFIERS></ECU_DATA><FOO/></MDX>";
    VMdxReaderOptions options;
    options.recordPositions = true;
    const VMdxReadResult failed = VMdxReader(options).ReadBuffer(bad.data(), bad.size());
    EXPECT_FALSE(failed.pModel);
    EXPECT_EQ(1u, failed.errors.size());
    // Entries here and in the position table refer to objects by address. Without a model those
    // addresses would point at nothing, so both must come back empty.
    EXPECT_TRUE(failed.filledIn.empty());
    EXPECT_TRUE(failed.positions.Empty());
}

} // namespace
