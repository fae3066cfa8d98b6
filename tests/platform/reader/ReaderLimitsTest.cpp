// What the reader must survive: deep nesting, huge texts, large files,
// document type declarations with external entities, and damaged input.
#include "ReaderTestSupport.h"

#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

using namespace NMDX40;

namespace {

// Reads the buffer and returns its errors as "line:column: message" strings. The result and its
// model are gone when this returns, so a test that needs the model has to call the reader itself.
std::vector<std::string> Errors(const std::string& xml, VMdxReaderOptions options = VMdxReaderOptions())
{
    const VMdxReadResult result = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
    // Checked on each call: an empty error list and a model come together, and so do errors and a
    // null model. Tests that use this helper need not check it again.
    EXPECT_EQ(result.errors.empty(), result.pModel != nullptr);
    return NReaderTest::ErrorLines(result.errors);
}

std::string Nested(const std::string& open, const std::string& close, int nLevels)
{
    // The opening tags all come before the closing ones, so "<X>", "</X>" and 2 give
    // "<X><X></X></X>".
    std::string xml;
    for (int i = 0; i < nLevels; ++i) xml += open;
    for (int i = 0; i < nLevels; ++i) xml += close;
    return xml;
}

TEST(ReaderLimits, DeepNestingIsOneErrorNotACrash)
{
    const std::string prefix = "<MDX VERSION=\"4\"><ADMINISTRATION>";
    // 100000 levels would use up the call stack of a parser that recursed without a limit. The
    // prefix has 33 bytes and 254 FIELD tags of 7 bytes stand before the one refused, so the
    // expected column is 33 + 1778 + 1 = 1812.
    const std::string xml = prefix + Nested("<FIELD>", "</FIELD>", 100000) + "</ADMINISTRATION></MDX>";
    // MDX and ADMINISTRATION take two levels; the 255th FIELD is the 257th level.
    EXPECT_EQ(std::vector<std::string>{"1:" + std::to_string(prefix.size() + 254 * 7 + 1) + ": elements nested deeper than 256 levels"},
              Errors(xml));
    // The MDX start tag takes 17 columns, so the first X stands at column 18. The X elements
    // inside it add no errors, neither as unknown elements nor for their depth.
    EXPECT_EQ(std::vector<std::string>{"1:18: unknown element 'X' in 'MDX' (allowed: ADMINISTRATION, PROTOCOL, ECU_DATA, SPECIAL_PROCEDURES, DEVIATIONS, NOTES, DEPENDENCIES)"},
              Errors("<MDX VERSION=\"4\">" + Nested("<X>", "</X>", 100000) + "</MDX>"));
}

TEST(ReaderLimits, DepthLimitCountsEveryElement)
{
    VMdxReaderOptions options;
    options.nMaxDepth = 5;
    // Exactly at the limit: MDX is level 1, ADMINISTRATION 2, the two FIELDs 3 and 4, and the
    // empty NAME 5. An element at the limit is still accepted.
    EXPECT_TRUE(Errors("<MDX VERSION=\"4\"><ADMINISTRATION><FIELD><FIELD><NAME/></FIELD></FIELD></ADMINISTRATION></MDX>", options).empty());
    // One more FIELD makes NAME the sixth level. It is NAME that gets reported, at 33 bytes of
    // prefix plus three tags of 7 bytes, plus one: column 55.
    EXPECT_EQ(std::vector<std::string>{"1:55: elements nested deeper than 5 levels"},
              Errors("<MDX VERSION=\"4\"><ADMINISTRATION><FIELD><FIELD><FIELD><NAME/></FIELD></FIELD></FIELD></ADMINISTRATION></MDX>", options));
}

TEST(ReaderLimits, HugeTextIsReadWhole)
{
    std::string text(8 * 1024 * 1024, 'a');
    // A first character unlike the rest shows whether the front of the text was lost or shifted,
    // which a run of equal letters would hide.
    text[0] = 'S';
    text.replace(text.size() - 6, 6, "&amp;\xE2\x82\xAC"); // ends in an escaped '&' and a three-byte character
    const std::string xml = "<MDX VERSION=\"4\"><NOTES><NOTE><ORIGINATOR>" + text + "</ORIGINATOR><DESCRIPTION/></NOTE></NOTES></MDX>";
    const VMdxReadResult result = VMdxReader().ReadBuffer(xml.data(), xml.size());
    ASSERT_TRUE(result.pModel);
    const std::wstring originator = result.pModel->NoteCollection().At(0).GetOriginator();
    // The six bytes replaced at the end became eight bytes of XML, but these decode to two
    // characters, '&' and the euro sign. Hence the size less 6 plus 2.
    ASSERT_EQ(8u * 1024 * 1024 - 6 + 2, originator.size());
    EXPECT_EQ(L'S', originator.front());
    EXPECT_EQ(L"a&\u20AC", originator.substr(originator.size() - 3));
}

// Values of more than 16 KiB are decoded straight into the model, shorter
// ones through a reused buffer: both give the same text, at every length
// around the border, whatever the pattern makes of the room that was
// reserved for them (one unit per byte of input: all of it used by ASCII,
// half by two-byte characters, a fifth by "&amp;").
TEST(ReaderLimits, LargeValuesAreDecodedAsShortOnes)
{
    // One repeatable piece of input and what it must decode to. The test repeats both the same
    // number of times, so they have to match piece by piece.
    struct VPattern {
        const char* pName;
        std::string xml;
        std::wstring text;
        bool elementTextOnly; // line ends and CDATA: not in attributes
    };
    // U+1D11E takes one wchar_t where that has 32 bits and two where it has 16. The expected texts
    // are wide literals, so they follow the platform by themselves.
    const VPattern patterns[] = {
        {"ascii", "abcdefgh", L"abcdefgh", false},
        {"two-byte", "\xC3\xA9", L"\u00E9", false},
        {"mixed", "x\xE2\x82\xAC\xF0\x9D\x84\x9E&lt;", L"x\u20AC\U0001D11E<", false},
        {"references", "&amp;", L"&", false},
        {"character references", "&#x1D11E;&#65;", L"\U0001D11EA", false},
        {"line ends and CDATA", "a\r\nb<![CDATA[<&]]>", L"a\nb<&", true},
    };
    const std::size_t kBorder = 16u << 10;
    for (const VPattern& pattern : patterns) {
        // Targets of 16376, 16385, 16448 and 81920 bytes: close below the border, just above it, a
        // little further on, and several times its size.
        for (const std::size_t nAround : {kBorder - 8, kBorder + 1, kBorder + 64, 5 * kBorder}) {
            // Rounds up to whole patterns, so that no character or reference is cut in half. For
            // "abcdefgh", 16376 / 8 + 1 = 2048 repeats give 16384 bytes, a value exactly on the
            // border.
            const std::size_t nRepeats = nAround / pattern.xml.size() + 1;
            std::string xml;
            std::wstring text;
            for (std::size_t i = 0; i < nRepeats; ++i) {
                xml += pattern.xml;
                text += pattern.text;
            }
            SCOPED_TRACE(std::string(pattern.pName) + ", " + std::to_string(xml.size()) + " bytes");
            // The same value goes through the attribute path and the element text path in one
            // document. The pattern with line ends and CDATA gets the plain ID "n" instead,
            // because XML turns a line end in an attribute into a space and does not allow '<'
            // there.
            const std::string document = "<MDX VERSION=\"4\"><NOTES><NOTE ID=\"" +
                                         (pattern.elementTextOnly ? "n" : xml) + "\"><ORIGINATOR>" + xml +
                                         "</ORIGINATOR><DESCRIPTION/></NOTE></NOTES></MDX>";
            const VMdxReadResult read = VMdxReader().ReadBuffer(document.data(), document.size());
            // The message is evaluated only when the assertion fails. Then there is at least one
            // error, so front() has something to return.
            ASSERT_TRUE(read.pModel) << NReaderTest::ErrorLines(read.errors).front();
            const VNote& note = read.pModel->NoteCollection().At(0);
            // Compared inside EXPECT_TRUE, since EXPECT_EQ would print two texts of many thousand
            // characters on a failure.
            EXPECT_TRUE(note.GetOriginator() == text);
            if (!pattern.elementTextOnly) {
                EXPECT_TRUE(note.GetId() == text);
            }

            // A third way in: an element read on its own, without an MDX root, whose value becomes
            // an entry in a list of strings and not a member of its own.
            const std::string layer = "<PHYSICAL_AND_LINK_LAYER><UUDT_RESPONSE_ADDRESSES><UUDT_ADDRESS>" + xml +
                                      "</UUDT_ADDRESS></UUDT_RESPONSE_ADDRESSES></PHYSICAL_AND_LINK_LAYER>";
            const VMdxElementReadResult entry = VMdxReader().ReadElementBuffer(layer.data(), layer.size());
            ASSERT_TRUE(entry.pElement) << NReaderTest::ErrorLines(entry.errors).front();
            // The cast is unchecked and relies on the fragment's root being
            // PHYSICAL_AND_LINK_LAYER. The reference points into the element held by entry, so
            // entry has to outlive it.
            const auto& addresses = static_cast<const VPhysicalAndLinkLayer&>(*entry.pElement).UudtResponseAddresses();
            ASSERT_EQ(1u, addresses.GetCount());
            EXPECT_TRUE(addresses.GetAt(0).Str() == text);
        }
    }
}

// A fault in a large value is found and placed as in a short one.
TEST(ReaderLimits, FaultsInLargeValuesAreFoundInPlace)
{
    // One length stays well under the 16 KiB border and the other well over it, so both ways of
    // decoding meet the same fault.
    for (const std::size_t nBefore : {std::size_t{100}, std::size_t{100000}}) {
        // 0xC3 opens a two-byte character, but 0x28 is '(' and no continuation byte. The fault is
        // therefore placed at the 0xC3, right behind the leading letters.
        const std::string text = std::string(nBefore, 'a') + "\xC3\x28" + std::string(100, 'b');
        const std::string prefix = "<MDX VERSION=\"4\"><NOTES><NOTE><ORIGINATOR>";
        const std::string xml =
            prefix + text + "</ORIGINATOR><DESCRIPTION>" + text + "</DESCRIPTION></NOTE></NOTES></MDX>";
        // Offset of the second copy of the text. With 100 letters before the fault it is 42 + 202
        // + 26 = 270, which puts the second error at column 371. Expecting both errors also shows
        // that reading goes on after the first.
        const std::size_t nSecond = prefix.size() + text.size() + std::string("</ORIGINATOR><DESCRIPTION>").size();
        EXPECT_EQ((std::vector<std::string>{"1:" + std::to_string(prefix.size() + nBefore + 1) + ": invalid UTF-8",
                                            "1:" + std::to_string(nSecond + nBefore + 1) + ": invalid UTF-8"}),
                  Errors(xml))
            << nBefore << " bytes before";
    }
}

// A model of n DIDs built in code, as a benchmark would build it.
std::unique_ptr<VMdx> BuildModel(int nDids)
{
    auto pModel = std::make_unique<VMdx>();
    pModel->SetVersion(L"4.0");
    VEcuData& ecu = pModel->MakeEcuData();
    // ROUTINE_IDENTIFIERS is mandatory in ECU_DATA, so the collection is made although nothing is
    // added to it.
    ecu.MakeRoutineCollection();
    for (int i = 0; i < nDids; ++i) {
        VDid& did = ecu.MakeDidCollection().Add();
        did.SetId(L"DID_" + std::to_wstring(i));
        // The accented letter and the three markup characters make the writer encode and escape,
        // and the reader undo both.
        did.SetName(L"Data identifier " + std::to_wstring(i) + L" \u00e9<&>");
        did.SetNumber(0xF000u + static_cast<unsigned int>(i));
        did.SetDidType(static_cast<VDidType>(i % 5));
        VSubField& field = did.MakeSubField().Add();
        field.SetLeastSigBit(0);
        // Runs from 0 to 31 and starts over, so it does not fall below the least significant bit,
        // which is 0.
        field.SetMostSigBit(static_cast<unsigned int>(i % 32));
        VNumericParameters& numeric = field.MakeDataDefiniton().MakeParameterTypeChoice<VNumericParameters>();
        // Quarter steps are exact in binary: -100, -99.75, -99.5 and so on. A difference after
        // reading back comes from the conversion to text or from it, not from this sum.
        numeric.SetOffset(i * 0.25 - 100);
        numeric.SetUnits(L"km/h");
        numeric.SetRange(-1e300, i);
    }
    return pModel;
}

TEST(ReaderLimits, LargeFileReadsBackTheModelItWasWrittenFrom)
{
    NTest::VTempDir dir;
    const std::unique_ptr<VMdx> pBuilt = BuildModel(20000);
    const std::string path = dir.File("large.xml");
    ASSERT_TRUE(VMdx40XmlWriter().WriteFile(*pBuilt, path));
    const VMdxReadResult result = VMdxReader().ReadFile(path);
    ASSERT_TRUE(result.pModel) << NReaderTest::ErrorLines(result.errors).front();
    // The two models are separate objects, so their dumps are compared: one line per value, which
    // also shows where they differ.
    EXPECT_EQ(NReaderTest::Dump(*pBuilt), NReaderTest::Dump(*result.pModel));
}

TEST(ReaderLimits, NoDocumentTypeIsFollowedAndNoEntityRead)
{
    NTest::VTempDir dir;
    const std::string secret = dir.File("secret.txt");
    {
        // The block closes the stream, so the content is in the file before a reader could be led
        // to it.
        std::ofstream file(secret);
        file << "TOP-SECRET";
    }
    // An external entity used in an attribute, an external subset that nothing refers to, and
    // entities nested in each other. In the last, b stands for 100 characters and c for 1000, so
    // the ten references in VERSION would expand to 10000.
    const std::string cases[] = {
        "<!DOCTYPE MDX [<!ENTITY xxe SYSTEM \"file://" + secret + "\">]>\n<MDX VERSION=\"&xxe;\"/>",
        "<!DOCTYPE MDX SYSTEM \"file://" + secret + "\">\n<MDX VERSION=\"4\"/>",
        "<!DOCTYPE MDX [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
        "<MDX VERSION=\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"/>",
    };
    for (const std::string& xml : cases) {
        const std::string path = dir.File("doctype.xml");
        {
            // Opening the file for output empties it, so each round leaves just its own case under
            // the same name. Binary mode keeps '\n' a single byte on platforms that would
            // translate it.
            std::ofstream file(path, std::ios::binary);
            file << xml;
        }
        const VMdxReadResult result = VMdxReader().ReadFile(path);
        EXPECT_FALSE(result.pModel);
        // The declaration is refused where it starts, and the references behind it cause no second
        // error.
        EXPECT_EQ(std::vector<std::string>{"1:1: a document type declaration (DOCTYPE) is not allowed"}, NReaderTest::ErrorLines(result.errors));
    }
    // Without a declaration the reference is simply unknown.
    EXPECT_EQ(std::vector<std::string>{"1:15: unknown entity '&xxe;'"}, Errors("<MDX VERSION=\"&xxe;\"/>"));
}

TEST(ReaderLimits, FilesThatCannotBeRead)
{
    NTest::VTempDir dir;
    const std::string empty = dir.File("empty.xml");
    // Opening and closing the temporary stream is enough to create a file of zero bytes.
    std::ofstream(empty).close();
    EXPECT_EQ(std::vector<std::string>{"1:1: malformed XML: No document element found"}, NReaderTest::ErrorLines(VMdxReader().ReadFile(empty).errors));
    const VMdxReadResult directory = VMdxReader().ReadFile(dir.Path());
    ASSERT_EQ(1u, directory.errors.size());
    // The error has no place in a text, so its string starts with the path instead of a line and
    // column.
    EXPECT_EQ(dir.Path() + ": cannot read the file: it is not a regular file", directory.errors[0].ToString());
}

// Wherever it stands, and whatever the rest of the input holds, a NUL is the
// input's one error.
TEST(ReaderLimits, NulCharacterIsTheOneError)
{
    using namespace std::string_literals;
    // The s suffix is essential: it keeps the bytes behind a \0, where a string made from a plain
    // literal would end. In two of the cases an unclosed or unknown element stands before the NUL,
    // and still only the NUL is reported. Of two NULs, the first gives the place.
    const struct {
        std::string xml;
        const char* pError;
    } kCases[] = {
        {"<MDX VERSION=\"4\"/>\n\0<trailing/>"s, "2:1: character U+0000 is not allowed in XML"},
        {"<MDX VERSION=\"4\">\n  <A>x\0y</A></MDX>"s, "2:7: character U+0000 is not allowed in XML"},
        {"<MDX VERSION=\"4\0\"/>"s, "1:16: character U+0000 is not allowed in XML"},
        {"<MDX VERSION=\"4\"><!-- \0 --></MDX>"s, "1:23: character U+0000 is not allowed in XML"},
        {"<MD\0X/>"s, "1:4: character U+0000 is not allowed in XML"},
        {"<MDX VERSION=\"4\"><bad></MDX>\n\n\0"s, "3:1: character U+0000 is not allowed in XML"},
        {"<MDX VERSION=\"4\"><UNKNOWN/></MDX>\0\0"s, "1:34: character U+0000 is not allowed in XML"},
    };
    for (const auto& c : kCases) EXPECT_EQ(std::vector<std::string>{c.pError}, Errors(c.xml)) << c.xml;
}

// Whatever the reader accepts, the writer can write and the reader reads back
// unchanged; whatever it refuses, it refuses with errors and no model.
TEST(ReaderLimits, DamagedInputNeverCrashes)
{
    const std::string seeds[] = {NTest::ReadFile(NReaderTest::FixturePath("markup.xml")),
                                 NTest::ReadFile(NReaderTest::FixturePath("administration.xml"))};
    // A plain array without a terminator, so sizeof is exactly the number of characters to choose
    // from.
    const char kNasty[] = {'<', '>', '&', '"', '\'', '/', '=', '\0', '\n', '\r', '\x80', '\xFF', '-', '?', '!', '[', ']', ';', '#', 'x'};
    // The fixed seed makes a build repeat the same edits on each run, so a failing round can be
    // reproduced.
    std::mt19937 random(20240611);
    int nAccepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string xml = seeds[round % 2];
        const int nEdits = 1 + static_cast<int>(random() % 4);
        // Erasing can leave nothing. The check for empty ends the edits then, because the next
        // position would be taken modulo zero.
        for (int e = 0; e < nEdits && !xml.empty(); ++e) {
            const std::size_t at = random() % xml.size();
            switch (random() % 4) {
            case 0: xml[at] = kNasty[random() % sizeof kNasty]; break;
            case 1: xml.erase(at, 1 + random() % 16); break;
            // Doubles a piece of the document somewhere else, which yields repeated or wrongly
            // nested elements. substr returns a copy, so the insertion does not read from the
            // string it is changing.
            case 2: xml.insert(at, xml.substr(random() % xml.size(), 1 + random() % 32)); break;
            default: xml.insert(at, 1, kNasty[random() % sizeof kNasty]); break;
            }
        }
        VMdxReaderOptions options;
        // Seeds alternate by 2 and strictness by 3, so both seeds are read both ways: round 0
        // reads the first one strictly, round 3 the second.
        options.strict = round % 3 == 0;
        options.nMaxDepth = 20;
        const VMdxReadResult result = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
        ASSERT_EQ(result.errors.empty(), result.pModel != nullptr) << xml;
        for (const VMdxReadError& error : result.errors) ASSERT_FALSE(error.message.empty()) << xml;
        if (!result.pModel) continue;
        ++nAccepted;
        // The way back is judged by the model and not by the text: what was read from the damaged
        // input must equal what is read from the writer's output. Both reads use the same options,
        // so a strictly read model must also be written in a form that strict reading accepts.
        const std::string written = VMdx40XmlWriter().WriteString(*result.pModel);
        const VMdxReadResult again = VMdxReader(options).ReadBuffer(written.data(), written.size());
        ASSERT_TRUE(again.pModel) << xml << "\n---\n" << written << "\n" << NReaderTest::ErrorLines(again.errors).front();
        ASSERT_EQ(NReaderTest::Dump(*result.pModel), NReaderTest::Dump(*again.pModel)) << xml;
    }
    EXPECT_GT(nAccepted, 100); // the edits leave enough documents valid to test the way back
}

} // namespace
