// Bad input: every error with its exact place and words, and no model.
#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NMDX40;

namespace {

// One row of kCases: a document, the mode to read it in and the exact errors it must give. An
// empty list of errors means that the read must succeed. Rows are filled by position, so a member
// moved or added in the middle changes the meaning of every row.
struct VErrorCase {
    // Printed with a failed check, but also compared in the test to pick out the one row whose
    // root must be judged as a whole document's. Renaming that row changes how it is read.
    const char* pName;
    // A std::string and not a C string, because UTF-16 and UTF-32 rows hold zero bytes. They pass
    // their length explicitly; built from the literal alone, the row "UTF-16" would end at its
    // first zero, after three bytes instead of six.
    std::string xml;
    // Decides whether missing mandatory members are errors. With true, an MDX element without
    // VERSION gives "missing attribute"; with false, the same gap is accepted. Bad values and
    // malformed XML are reported with false too.
    bool strict;
    // A row must list all the errors its text gives, in order, not just the one it is about. A
    // missing member is reported at the start of the element that lacks it, so errors may share a
    // place: the row "missing elements" has three at 1:46.
    std::vector<std::string> expected; // "line:column: message"
};

// A minimal valid document around a part of the ECU data.
std::string InEcuData(const std::string& inner)
{
    // The part before inner stands on one line and has a fixed length: 17 characters for the MDX
    // tag, 10 for ECU_DATA and 18 for DATA_IDENTIFIERS, 45 in all, so inner starts at column 46. A
    // change to these tags needs the same change in kInner. The empty ROUTINE_IDENTIFIERS is there
    // because strict mode demands it in ECU_DATA; without it the row "missing elements" would get
    // one more error.
    return "<MDX VERSION=\"4\"><ECU_DATA><DATA_IDENTIFIERS>" + inner + "</DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA></MDX>";
}
// Column where `inner` starts in InEcuData.
constexpr int kInner = 46;
// Columns count from 1 both in inner and in the document, hence the minus 1. In the row "element
// inside a value" the B follows 5 characters of DID, 6 of NAME and the letter a, so it stands at
// 13 in inner and at 46 + 13 - 1 = 58 in the document. This works only for errors on the first
// line: the row "text in an object" has a line break before its fault and spells out 2:3 itself.
std::string At(int nColumnInInner, const std::string& message) { return "1:" + std::to_string(kInner + nColumnInInner - 1) + ": " + message; }

// A place points at the fault itself: an unknown attribute at its name, a bad value at its first
// character, stray text at its first character that is not blank. Columns count characters, not
// bytes. In the row "columns count characters" the value has three characters in nine bytes and
// starts at column 15, so its closing quote is at 18 and X at 20; counted in bytes, X would be at
// 26. Members are listed in the messages by name, so a change to the schema can change the
// expected texts here.
const VErrorCase kCases[] = {
    // Names that have no place.
    {"unknown element", "<MDX VERSION=\"4\">\n  <ECU_DATA>\n    <FOO/>\n  </ECU_DATA>\n</MDX>", false,
     {"3:5: unknown element 'FOO' in 'ECU_DATA' (allowed: DATA_IDENTIFIERS, DIAGNOSTIC_TROUBLE_CODES, ROUTINE_IDENTIFIERS, MEMORY_AREAS, CONFIGURATION_DATA, SECURITY_DATA)"}},
    {"member of another class", "<MDX VERSION=\"4\"><ADMINISTRATION><DOCUMENT/></ADMINISTRATION></MDX>", false,
     {"1:34: unknown element 'DOCUMENT' in 'ADMINISTRATION' (allowed: ECU_NAME, SHORT_NAME, SSDS_INFORMATION, "
      "SPECIFICATION_DOCUMENTS, APPLICATION_DIAGNOSTICS, BOOTLOADER_DIAGNOSTICS, LEGISLATED_DIAGNOSTICS, TABLE, FIELD)"}},
    {"unknown element in a wrapper", InEcuData("<ROUTINE/>"), false, {At(1, "unknown element 'ROUTINE' in 'DATA_IDENTIFIERS' (allowed: DID)")}},
    {"wrong alternative in a choice collection", "<ENUMERATED_PARAMETERS><FIELD/></ENUMERATED_PARAMETERS>", false,
     {"1:24: unknown element 'FIELD' in 'ENUMERATED_PARAMETERS' (allowed: ENUM_MEMBER)"}},
    {"element inside a value", InEcuData("<DID><NAME>a<B/></NAME></DID>"), false, {At(13, "unknown element 'B' in 'NAME' (no element may stand there)")}},
    {"element inside an object's text", "<ECU_NAME>a<B/></ECU_NAME>", false, {"1:12: unknown element 'B' in 'ECU_NAME' (no element may stand there)"}},
    {"unknown attribute", "<MDX VERSION=\"4\" COLOR=\"red\"/>", false, {"1:18: unknown attribute 'COLOR' in 'MDX'"}},
    {"attribute on a value element", InEcuData("<DID><NAME lang=\"de\">x</NAME></DID>"), false, {At(12, "unknown attribute 'lang' in 'NAME'")}},
    {"attribute on a wrapper", "<MDX VERSION=\"4\"><NOTES count=\"1\"/></MDX>", false, {"1:25: unknown attribute 'count' in 'NOTES'"}},
    {"duplicate attribute", "<MDX VERSION=\"4\" VERSION=\"5\"/>", false, {"1:18: duplicate attribute 'VERSION' in 'MDX'"}},
    {"duplicate value element", InEcuData("<DID><NAME>a</NAME><NAME>b</NAME></DID>"), false, {At(20, "duplicate element 'NAME' in 'DID'")}},
    {"duplicate child", "<MDX VERSION=\"4\"><PROTOCOL><NETWORK_LAYER/><NETWORK_LAYER/></PROTOCOL></MDX>", false,
     {"1:44: duplicate element 'NETWORK_LAYER' in 'PROTOCOL'"}},
    {"duplicate wrapper", "<MDX VERSION=\"4\"><NOTES/><NOTES/></MDX>", false, {"1:26: duplicate element 'NOTES' in 'MDX'"}},
    {"second choice", "<IMPLEMENTATION_STATUS><DATE/><DATE_WEEK/></IMPLEMENTATION_STATUS>", false,
     {"1:31: second choice 'DATE_WEEK' in 'IMPLEMENTATION_STATUS': only one of DATE, DATE_WEEK may stand there"}},

    // What an unknown element's message suggests: the closest name for a slip, letter case ignored.
    {"slip in a member name", "<MDX VERSION=\"4\"><ADMINISTRATION><ECU_NAMES/></ADMINISTRATION></MDX>", false,
     {"1:34: unknown element 'ECU_NAMES' in 'ADMINISTRATION' (did you mean 'ECU_NAME'?)"}},
    {"slip in a long name", "<MDX VERSION=\"4\"><ECU_DATA><DATA_IDENTIFER/></ECU_DATA></MDX>", false,
     {"1:28: unknown element 'DATA_IDENTIFER' in 'ECU_DATA' (did you mean 'DATA_IDENTIFIERS'?)"}},
    {"letter case", InEcuData("<DID><name/></DID>"), false, {At(6, "unknown element 'name' in 'DID' (did you mean 'NAME'?)")}},
    {"slip in a wrapper's member", InEcuData("<DIDS/>"), false, {At(1, "unknown element 'DIDS' in 'DATA_IDENTIFIERS' (did you mean 'DID'?)")}},
    {"slip in a string list", "<PHYSICAL_AND_LINK_LAYER ID=\"a\"><UUDT_RESPONSE_ADDRESSES><UUDT_ADRESS/></UUDT_RESPONSE_ADDRESSES></PHYSICAL_AND_LINK_LAYER>",
     false, {"1:58: unknown element 'UUDT_ADRESS' in 'UUDT_RESPONSE_ADDRESSES' (did you mean 'UUDT_ADDRESS'?)"}},
    {"far from the one name of a string list", "<PHYSICAL_AND_LINK_LAYER ID=\"a\"><UUDT_RESPONSE_ADDRESSES><ADDRESS/></UUDT_RESPONSE_ADDRESSES></PHYSICAL_AND_LINK_LAYER>",
     false, {"1:58: unknown element 'ADDRESS' in 'UUDT_RESPONSE_ADDRESSES' (allowed: UUDT_ADDRESS)"}},
    {"short names need a closer match", "<MDX VERSION=\"4\"><NOTE/></MDX>", false, {"1:18: unknown element 'NOTE' in 'MDX' (did you mean 'NOTES'?)"}},
    {"a choice's alternatives", "<IMPLEMENTATION_STATUS><DATE_WEAK/></IMPLEMENTATION_STATUS>", false,
     {"1:24: unknown element 'DATE_WEAK' in 'IMPLEMENTATION_STATUS' (did you mean 'DATE_WEEK'?)"}},

    // Values.
    {"not a number", InEcuData("<DID><NAME/><NUMBER>0x1G</NUMBER></DID>"), false, {At(21, "'0x1G' is not a number")}},
    {"no digits after 0x", InEcuData("<DID><NAME/><NUMBER>0x</NUMBER></DID>"), false, {At(21, "'0x' is not a number")}},
    {"empty number", InEcuData("<DID><NAME/><NUMBER/></DID>"), false, {At(13, "'' is not a number")}},
    {"negative unsigned", InEcuData("<DID><NAME/><NUMBER>-1</NUMBER></DID>"), false, {At(21, "'-1' is not a number")}},
    {"unsigned above 32 bits", InEcuData("<DID><NAME/><NUMBER>4294967296</NUMBER></DID>"), false, {At(21, "number 4294967296 out of range")}},
    {"hexadecimal above 32 bits", InEcuData("<DID><NAME/><NUMBER> 0x100000000 </NUMBER></DID>"), false, {At(21, "number 0x100000000 out of range")}},
    {"digits beyond 64 bits", InEcuData("<DID><NAME/><NUMBER>123456789012345678901234567890</NUMBER></DID>"), false,
     {At(21, "number 123456789012345678901234567890 out of range")}},
    {"int range", "<RESOLUTION numerator=\"2147483648\" denominator=\"-2147483649\"/>", false,
     {"1:24: number 2147483648 out of range", "1:49: number -2147483649 out of range"}},
    {"int with plus sign", "<RESOLUTION numerator=\"+1\" denominator=\"1\"/>", false, {"1:24: '+1' is not a number"}},
    {"double", "<READ_RANGE><MIN_READ_VALUE>1,5</MIN_READ_VALUE><MAX_READ_VALUE>1e999</MAX_READ_VALUE></READ_RANGE>", false,
     {"1:29: '1,5' is not a number", "1:65: number 1e999 out of range"}},
    {"enumeration", InEcuData("<DID><NAME/><NUMBER>1</NUMBER><DID_TYPE>status</DID_TYPE></DID>"), false,
     {At(41, "DID_TYPE: 'status' is not one of IDENTIFICATION, CONFIGURATION, MEASUREMENT, STATUS, IO_CONTROL "
             "(did you mean 'STATUS'?)")}},
    {"enumeration far from every text", InEcuData("<DID><NAME/><NUMBER>1</NUMBER><DID_TYPE>LIVE</DID_TYPE></DID>"), false,
     {At(41, "DID_TYPE: 'LIVE' is not one of IDENTIFICATION, CONFIGURATION, MEASUREMENT, STATUS, IO_CONTROL")}},
    // A slip or a text cut short gets the text it was meant to be.
    {"enumeration with a slip", InEcuData("<DID><NAME/><NUMBER>1</NUMBER><DID_TYPE>STATSU</DID_TYPE></DID>"), false,
     {At(41, "DID_TYPE: 'STATSU' is not one of IDENTIFICATION, CONFIGURATION, MEASUREMENT, STATUS, IO_CONTROL "
             "(did you mean 'STATUS'?)")}},
    {"enumeration cut short", InEcuData("<DID><NAME/><NUMBER>1</NUMBER><DID_TYPE>MEASURE</DID_TYPE></DID>"), false,
     {At(41, "DID_TYPE: 'MEASURE' is not one of IDENTIFICATION, CONFIGURATION, MEASUREMENT, STATUS, IO_CONTROL "
             "(did you mean 'MEASUREMENT'?)")}},
    {"enumeration attribute", "<FIXED_BYTES SECURITY_REFS=\"\" ENCRYPTED=\"MAYBE\"/>", false,
     {"1:42: ENCRYPTED: 'MAYBE' is not one of YES, NO, NOT_APPLICABLE"}},
    {"enumeration text of an object", "<SPR_SUPPORTED>Y</SPR_SUPPORTED>", false, {"1:16: SPR_SUPPORTED: 'Y' is not one of YES, NO, NOT_APPLICABLE"}},
    {"number text of an object", "<FIXED_BYTES SECURITY_REFS=\"\"><FIXED_BYTE>x1</FIXED_BYTE></FIXED_BYTES>", false, {"1:43: 'x1' is not a number"}},

    // Text and markup where none belongs.
    {"text in an object", InEcuData("<DID>\n  stray text  \n<NAME/></DID>"), false, {"2:3: unexpected text 'stray text' in 'DID'"}},
    {"text in a wrapper", "<MDX VERSION=\"4\"><NOTES>x</NOTES></MDX>", false, {"1:25: unexpected text 'x' in 'NOTES'"}},
    {"text in an attribute-only element", "<READABLE SERVICE_REFS=\"a\" SESSION_REFS=\"b\"><![CDATA[data]]></READABLE>", false,
     {"1:54: unexpected text 'data' in 'READABLE'"}},
    {"long text is cut in the message", "<MDX VERSION=\"4\"><NOTES>0123456789012345678901234567890123456789012345</NOTES></MDX>", false,
     {"1:25: unexpected text '0123456789012345678901234567890123456789...' in 'NOTES'"}},
    {"processing instruction in a value", InEcuData("<DID><NAME><?x y?>a</NAME></DID>"), false, {At(12, "processing instruction 'x' has no place in 'NAME'")}},
    {"processing instruction in a string list", "<PHYSICAL_AND_LINK_LAYER ID=\"a\"><UUDT_RESPONSE_ADDRESSES><?x?></UUDT_RESPONSE_ADDRESSES></PHYSICAL_AND_LINK_LAYER>", false,
     {"1:58: processing instruction 'x' has no place in 'UUDT_RESPONSE_ADDRESSES'"}},
    {"two dashes in a comment", "<MDX VERSION=\"4\"><!-- a -- b --></MDX>", false, {"1:25: '--' in a comment"}},
    {"comment ending in a dash", "<!--a--->\n<MDX VERSION=\"4\"/>", false, {"1:6: '--' in a comment"}},

    // Characters and references.
    {"unknown entity", "<MDX VERSION=\"&nbsp;4\"/>", false, {"1:15: unknown entity '&nbsp;'"}},
    {"bare ampersand", InEcuData("<DID><NAME>a & b</NAME></DID>"), false, {At(14, "'&' that starts no reference (write &amp;)")}},
    {"reference to a control character", "<MDX VERSION=\"&#1;\"/>", false, {"1:15: '&#1;' is no character XML allows"}},
    {"reference beyond Unicode", "<MDX VERSION=\"&#x110000;\"/>", false, {"1:15: '&#x110000;' is no character XML allows"}},
    {"reference without digits", "<MDX VERSION=\"&#x;\"/>", false, {"1:15: '&#x;' is no character XML allows"}},
    {"invalid UTF-8", "<MDX VERSION=\"\xC3\x28\"/>", false, {"1:15: invalid UTF-8"}},
    {"overlong UTF-8", "<MDX VERSION=\"\xC0\xAF\"/>", false, {"1:15: invalid UTF-8"}},
    {"UTF-8 of a surrogate", "<MDX VERSION=\"\xED\xA0\x80\"/>", false, {"1:15: invalid UTF-8"}},
    {"truncated UTF-8", "<MDX VERSION=\"ab\xE2\x82\"/>", false, {"1:17: invalid UTF-8"}},
    {"control character", "<MDX VERSION=\"a\x01\"/>", false, {"1:16: character U+0001 is not allowed in XML"}},
    {"U+FFFE", "<MDX VERSION=\"\xEF\xBF\xBE\"/>", false, {"1:15: character U+FFFE is not allowed in XML"}},
    {"less-than in an attribute", "<MDX VERSION=\"a<b\"/>", false, {"1:16: '<' in an attribute value (write &lt;)"}},
    {"columns count characters", "<MDX VERSION=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\" X=\"1\"/>", false, {"1:20: unknown attribute 'X' in 'MDX'"}},
    {"tab is one column", "<MDX\tVERSION=\"4\"\tX=\"1\"/>", false, {"1:18: unknown attribute 'X' in 'MDX'"}},
    {"CR LF line ends", "<MDX VERSION=\"4\">\r\n<ECU_DATA>\r\n\r\n  <FOO/>\r\n</ECU_DATA></MDX>", false, {"4:3: unknown element 'FOO' in 'ECU_DATA' (allowed: DATA_IDENTIFIERS, DIAGNOSTIC_TROUBLE_CODES, ROUTINE_IDENTIFIERS, MEMORY_AREAS, CONFIGURATION_DATA, SECURITY_DATA)"}},

    // The document as a whole.
    {"empty input", "", false, {"1:1: malformed XML: No document element found"}},
    {"tags that do not match", "<MDX VERSION=\"4\">\n<NOTES></NOTE>\n</MDX>", false, {"2:10: malformed XML: Start-end tags mismatch"}},
    {"unclosed root", "<MDX VERSION=\"4\">\n<NOTES/>\n", false, {"2:9: malformed XML: Start-end tags mismatch"}},
    {"attribute without quotes", "<MDX VERSION=4/>", false, {"1:14: malformed XML: Error parsing element attribute"}},
    {"attributes run together", "<MDX VERSION=\"4\"X=\"1\"/>", false, {"1:17: malformed XML: Error parsing start element tag"}},
    {"attribute without a value", "<MDX VERSION/>", false, {"1:13: malformed XML: Error parsing element attribute"}},
    {"unclosed comment", "<MDX VERSION=\"4\"><!-- x</MDX>", false, {"1:18: malformed XML: Error parsing comment"}},
    {"unclosed CDATA section", "<MDX VERSION=\"4\"><![CDATA[x</MDX>", false, {"1:18: malformed XML: Error parsing CDATA section"}},
    {"unclosed processing instruction", "<MDX VERSION=\"4\"><?x y</MDX>", false, {"1:18: malformed XML: Error parsing processing instruction"}},
    {"unrecognized markup", "<MDX VERSION=\"4\"><!FOO></MDX>", false, {"1:18: malformed XML: Unrecognized tag"}},
    {"declaration inside the root", "<MDX VERSION=\"4\"><?xml version=\"1.0\"?></MDX>", false,
     {"1:18: malformed XML: Error parsing document declaration"}},
    {"end tag with nothing open", "</MDX>", false, {"1:3: malformed XML: Start-end tags mismatch"}},
    {"only a comment", "<!-- c -->\n", false, {"1:11: malformed XML: No document element found"}},
    // A fault further on outweighs what was found before it: the rest was read as something else.
    {"malformed after other errors", "<MDX VERSION=\"4\" A=\"1\">\n<FOO/>\n<NOTES></NOTE></MDX>", false,
     {"3:10: malformed XML: Start-end tags mismatch"}},
    {"malformed after the wrong root", "<DID>\n<NAME></DID>", false, {"2:9: malformed XML: Start-end tags mismatch"}},
    {"text before the root", "x<MDX VERSION=\"4\"/>", false, {"1:1: unexpected text 'x' outside the root element"}},
    {"text after the root", "<MDX VERSION=\"4\"/>\n trailing \n", false, {"2:2: unexpected text 'trailing' outside the root element"}},
    {"root of another class", "<DID/>", false, {"1:1: root element 'DID' is not 'MDX'"}},
    {"second root", "<MDX VERSION=\"4\"/>\n<MDX VERSION=\"5\"/>", false, {"2:1: second root element 'MDX'"}},
    {"document type declaration", "<?xml version=\"1.0\"?>\n<!DOCTYPE MDX>\n<MDX VERSION=\"4\"/>", false,
     {"2:1: a document type declaration (DOCTYPE) is not allowed"}},
    {"document type declaration inside the root", "<MDX VERSION=\"4\">\n<!DOCTYPE MDX []></MDX>", false,
     {"2:1: a document type declaration (DOCTYPE) is not allowed"}},
    {"encoding other than UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><MDX VERSION=\"4\"/>", false,
     {"1:31: encoding 'ISO-8859-1' is not supported; the input must be UTF-8"}},
    {"UTF-16", std::string("\xFF\xFE<\0M\0", 6), false, {"1:1: the input is UTF-16; it must be UTF-8"}},
    {"UTF-16 big-endian", std::string("\xFE\xFF\0<\0M", 6), false, {"1:1: the input is UTF-16; it must be UTF-8"}},
    // UTF-32LE's byte-order mark begins as UTF-16LE's.
    {"UTF-32", std::string("\xFF\xFE\0\0<\0\0\0", 8), false, {"1:1: the input is UTF-32; it must be UTF-8"}},
    {"UTF-32 big-endian", std::string("\0\0\xFE\xFF\0\0\0<", 8), false, {"1:1: the input is UTF-32; it must be UTF-8"}},
    {"UTF-16 too short for a UTF-32 mark", std::string("\xFF\xFE\0", 3), false, {"1:1: the input is UTF-16; it must be UTF-8"}},

    // Strict mode: mandatory members.
    {"missing attribute", "<MDX/>", true, {"1:1: missing attribute 'VERSION' in 'MDX'"}},
    {"missing elements", InEcuData("<DID ID=\"d\"><SHORTNAME/></DID>"), true,
     {At(1, "missing element 'NAME' in 'DID'"), At(1, "missing element 'NUMBER' in 'DID'"), At(1, "missing element 'DID_TYPE' in 'DID'")}},
    {"missing wrapper", "<MDX VERSION=\"4\"><ECU_DATA><DATA_IDENTIFIERS/></ECU_DATA></MDX>", true,
     {"1:18: missing element 'ROUTINE_IDENTIFIERS' in 'ECU_DATA'"}},
    {"missing number text", "<FIXED_BYTES SECURITY_REFS=\"\"><FIXED_BYTE> </FIXED_BYTE></FIXED_BYTES>", true, {"1:31: missing text in 'FIXED_BYTE'"}},
    {"missing enumeration text", "<SPR_SUPPORTED/>", true, {"1:1: missing text in 'SPR_SUPPORTED'"}},
    {"half a range", "<NUMERIC_PARAMETERS><OFFSET>0</OFFSET><UNITS/><RANGE_HIGH>1</RANGE_HIGH></NUMERIC_PARAMETERS>", true,
     {"1:1: missing element 'RANGE_LOW' in 'NUMERIC_PARAMETERS'"}},
    {"lenient mode keeps missing members empty", "<MDX><ECU_DATA><DATA_IDENTIFIERS><DID/></DATA_IDENTIFIERS></ECU_DATA></MDX>", false, {}},
    {"members that stand directly may be none", "<PROTOCOL/>", true, {}},

    // Several errors: all of them, in text order; bad parts are skipped.
    {"errors in text order", "<MDX VERSION=\"4\" A=\"1\">\n<ECU_DATA><X/><DATA_IDENTIFIERS><DID><NUMBER>y</NUMBER></DID></DATA_IDENTIFIERS></ECU_DATA>\n</MDX>", true,
     {"1:18: unknown attribute 'A' in 'MDX'", "2:1: missing element 'ROUTINE_IDENTIFIERS' in 'ECU_DATA'", "2:11: unknown element 'X' in 'ECU_DATA' "
      "(allowed: DATA_IDENTIFIERS, DIAGNOSTIC_TROUBLE_CODES, ROUTINE_IDENTIFIERS, MEMORY_AREAS, CONFIGURATION_DATA, SECURITY_DATA)",
      "2:33: missing element 'NAME' in 'DID'", "2:33: missing element 'DID_TYPE' in 'DID'", "2:46: 'y' is not a number"}},
};

// Sends each row through one of the reader's two entry points and compares the errors, the
// presence of a result and the file name. The checks are all EXPECT, so a failing row is reported
// by its name and the rows after it still run.
TEST(ReaderErrors, EachCaseGivesItsMessagesAndPlaces)
{
    for (const VErrorCase& c : kCases) {
        VMdxReaderOptions options;
        options.strict = c.strict;
        // The options are handed over at construction, so each row gets a reader of its own. Only
        // strict is set; the default limit on errors has to be at least six, since the last row
        // expects that many.
        const VMdxReader reader(options);
        // Cases whose root is not MDX read as fragments, except the one about the root itself.
        const bool fragment = c.xml.compare(0, 4, "<MDX") != 0 && c.xml.find("<MDX") == std::string::npos &&
                              std::string(c.pName) != "root of another class" && !c.xml.empty() && c.xml[0] == '<';
        // The two entry points return different types, one with pElement and one with pModel. What
        // the checks need is taken out into these two variables, so that the checks can be shared.
        std::vector<VMdxReadError> errors;
        bool hasResult = false;
        // A lone FIXED_BYTES element begins with '<' and holds no "<MDX", so it is a fragment.
        // Empty input and the UTF-16 and UTF-32 rows do not begin with '<' and go to ReadBuffer.
        // The row "end tag with nothing open" is a fragment as well, because "</MDX" does not
        // contain "<MDX". "root of another class" is held back by its name: a fragment may have a
        // root other than MDX, so its expected error would not come from ReadElementBuffer.
        if (fragment) {
            VMdxElementReadResult result = reader.ReadElementBuffer(c.xml.data(), c.xml.size(), "case.xml");
            // The result is not const, so that the vector can be moved instead of copied. pElement
            // is a separate member and can still be tested afterwards.
            errors = std::move(result.errors);
            hasResult = result.pElement != nullptr;
        } else {
            // The size is passed along with the data, so zero bytes inside a row do not end the
            // input, and the row "empty input" is a buffer of length 0.
            VMdxReadResult result = reader.ReadBuffer(c.xml.data(), c.xml.size(), "case.xml");
            errors = std::move(result.errors);
            hasResult = result.pModel != nullptr;
        }
        // Vectors are equal only with the same length, order and texts, so an extra or repeated
        // error fails a row just as a missing one does.
        EXPECT_EQ(c.expected, NReaderTest::ErrorLines(errors)) << c.pName;
        // Errors and a result exclude each other, and one of the two must be there. Two rows
        // expect no errors, "lenient mode keeps missing members empty" and "members that stand
        // directly may be none", and only they must yield a result. In the others a single bad
        // value, such as 0x1G in NUMBER, is enough to withhold the whole model or element.
        EXPECT_EQ(c.expected.empty(), hasResult) << c.pName;
        // The expected lines carry no file name, so the name given to the reader is checked here,
        // on each error.
        for (const VMdxReadError& error : errors) EXPECT_EQ("case.xml", error.fileName) << c.pName;
    }
}

TEST(ReaderErrors, KeepsErrorsUpToTheLimitAndCountsTheRest)
{
    // This tag has 17 characters and no line break follows it, so the first unknown element stands
    // at 1:18.
    std::string xml = "<MDX VERSION=\"4\">";
    // One digit in each name keeps every tag at five characters, which puts the first three at
    // columns 18, 23 and 28. The names are too far from those allowed in MDX to get a suggestion,
    // so the messages list the allowed names instead.
    for (int i = 0; i < 10; ++i) xml += "<X" + std::to_string(i) + "/>";
    xml += "</MDX>";
    VMdxReaderOptions options;
    options.nMaxErrors = 3;
    const VMdxReadResult result = VMdxReader(options).ReadBuffer(xml.data(), xml.size());
    // Follows the members of MDX in the schema; a member added there changes this text and the one
    // in the next test.
    const std::string allowed = " (allowed: ADMINISTRATION, PROTOCOL, ECU_DATA, SPECIAL_PROCEDURES, DEVIATIONS, NOTES, DEPENDENCIES)";
    EXPECT_EQ((std::vector<std::string>{"1:18: unknown element 'X0' in 'MDX'" + allowed, "1:23: unknown element 'X1' in 'MDX'" + allowed,
                                        "1:28: unknown element 'X2' in 'MDX'" + allowed}),
              NReaderTest::ErrorLines(result.errors));
    // Ten unknown elements less the three kept.
    EXPECT_EQ(7u, result.nErrorsNotKept);
    // The limit shortens the report but does not change the outcome: the read still fails.
    EXPECT_FALSE(result.pModel);
}

// Covers both forms of the text: with line and column when the fault has a place in the input, and
// with the file name alone before the message when the file could not be opened.
TEST(ReaderErrors, ErrorTextNamesFileLineAndColumn)
{
    // FOO comes after a line break and one blank, hence 2:2.
    const std::string xml = "<MDX VERSION=\"4\">\n <FOO/></MDX>";
    const VMdxReadResult result = VMdxReader().ReadBuffer(xml.data(), xml.size(), "door.xml");
    // An ASSERT, because taking errors[0] of an empty vector below would be undefined behaviour.
    ASSERT_EQ(1u, result.errors.size());
    EXPECT_EQ("door.xml:2:2: unknown element 'FOO' in 'MDX' (allowed: ADMINISTRATION, PROTOCOL, ECU_DATA, SPECIAL_PROCEDURES, DEVIATIONS, NOTES, DEPENDENCIES)", result.errors[0].ToString());
    // Opening fails, so there is no XML to judge. The failure comes back as an error in the
    // result, in the same list as faults in the text, and a caller needs only one way to handle
    // both.
    const VMdxReadResult missing = VMdxReader().ReadFile("/nonexistent/dir/door.xml");
    ASSERT_EQ(1u, missing.errors.size());
    // The end of this text is the system's wording for a missing file, so the check depends on the
    // platform's message as well as on the reader's own.
    EXPECT_EQ("/nonexistent/dir/door.xml: cannot open the file: No such file or directory", missing.errors[0].ToString());
    EXPECT_FALSE(missing.pModel);
}

} // namespace
