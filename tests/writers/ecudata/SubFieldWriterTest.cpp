/*
 * Checks the XML written for a sub field and for the parts nested in it: the data definition, its
 * parameter type choice and the enum members. A build callback fills a model, the writer under
 * test runs while output and log are captured, and the text is compared with a literal or, for the
 * full sub field, with a golden file. Table cases keep fixed elements around the part that varies,
 * so they check its position as well as its content. Models start from their defaults, so a case
 * sets only what it is about, and the remaining expected lines show what the writer does with
 * unset values.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VDataDefinitionWriter.h"
#include "writers/ecudata/VEnumMemberWriter.h"
#include "writers/ecudata/VParameterTypeChoiceWriter.h"
#include "writers/ecudata/VSubFieldWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// Turns a plain number into the model's enum, so that a case can also pass numbers the writer has
// no name for, such as 9 or 4294967295.
NMDX40::VDataType DataType(unsigned int value) { return static_cast<NMDX40::VDataType>(value); }

// Choice objects that answer to more than one alternative, or claim one they
// are not: the choice writer must ask every test and trust only the cast.
struct VNumericAndAscii : NMDX40::VNumericParameters, NMDX40::VAsciiParameters {};
// Derives from all four alternatives, so each test and each cast succeeds on one object. The
// expected text then shows the order of the tests: numeric, enumerated, ASCII, BCD.
struct VEveryAlternative : NMDX40::VNumericParameters,
                           NMDX40::VEnumMemberCollection,
                           NMDX40::VAsciiParameters,
                           NMDX40::VBcdParameters {};
// Says it is numeric without deriving from VNumericParameters, so the cast to that type fails. Its
// real type still has to be found afterwards, which is why the case expects the BCD element alone.
struct VBcdClaimingNumeric : NMDX40::VBcdParameters {
    bool IsNumericParameters() const override { return true; }
};
// Overrides nothing, so the answers come from the base interface. The writer has to cope with a
// choice that is present but matches no alternative.
struct VNoAlternative : NMDX40::IParameterTypeChoice {};

// Returns both the text and the log lines for one sub field, so a case supplies only its setters.
VWriterOutput WriteSubField(const std::function<void(NMDX40::VSubField&)>& build)
{
    return WriteModel<VSubFieldWriter, NMDX40::VSubField>(build);
}

// The same for a data definition written on its own. Its element then starts at column 0, not
// indented inside a SUB_FIELD.
VWriterOutput WriteDataDefinition(const std::function<void(NMDX40::VDataDefinition&)>& build)
{
    return WriteModel<VDataDefinitionWriter, NMDX40::VDataDefinition>(build);
}

TEST(EcuDataSubFieldWriter, FullSubField)
{
    NMDX40::VSubField subField;
    subField.SetId(L"SF_SPEED");
    subField.SetDepRef(L"DEP_1");
    subField.SetComment(L"vehicle speed");
    subField.EditProcessingInstructions().Add(L"origin", L"import");
    subField.SetName(L"Speed <filtered>");
    subField.SetShortname(L"VSPD");
    subField.SetDescription(L"Speed & direction");
    subField.SetLeastSigBit(0);
    subField.SetMostSigBit(15);

    // The returned reference is the definition held by the sub field, so the setters below change
    // what is written later without handing it back.
    NMDX40::VDataDefinition& definition = subField.MakeDataDefiniton();
    definition.SetId(L"DD_1");
    definition.SetComment(L"enumerated");
    definition.EditProcessingInstructions().Add(L"check", L"members");
    definition.SetDataType(DataType(7));
    definition.SetDescription(L"Gear");
    NMDX40::VEnumMemberCollection& members = definition.MakeParameterTypeChoice<NMDX40::VEnumMemberCollection>();
    // Set on the collection, not on a member, to show that they stay out of the output. The
    // member-less enumerated case in ParameterTypeChoice checks the same against literal text.
    members.SetComment(L"not written");
    members.EditProcessingInstructions().Add(L"pi", L"not written");
    NMDX40::VEnumMember& park = members.Add();
    park.SetId(L"EM_P");
    park.SetDepRef(L"DEP_2");
    park.SetComment(L"parked");
    park.EditProcessingInstructions().Add(L"ui", L"icon");
    park.SetEnumValue(L"0");
    park.SetDescription(L"Park");
    // The second member has a value and nothing else, next to a first one with its attributes and
    // description filled in.
    members.Add().SetEnumValue(L"1");
    definition.SetDefaultValue(L"0");

    // Only ranges are added here. Adding uncontrollable values as well would make both disappear
    // from the output, as RangesOrUncontrollableValues shows.
    NMDX40::VNumericRanges& ranges = subField.MakeNumericRanges();
    NMDX40::VReadRange& read = ranges.MakeReadRange().Add();
    read.SetMinReadValue(0);
    read.SetMaxReadValue(3);
    subField.SetEcuConnectorPin(L"X1.4");

    const VWriterOutput out = Capture([&] { VSubFieldWriter().Write(subField); });
    NTest::ExpectGolden(out.text, "writers/ecudata/sub_field_full.xml");
    // An unknown data type would leave a message here, so an empty log also confirms that 7 is a
    // value the writer can name.
    EXPECT_TRUE(out.log.empty());
}

// The bit positions appear in each expected text, as 0 when unset, while the other elements and
// the attributes appear only once they have been set. Attributes are quoted with apostrophes, so
// an apostrophe inside a value has to come out as &#39;, as the DEP_REF case shows.
TEST(EcuDataSubFieldWriter, SubFieldParts)
{
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VSubField&)> build;
        const char* pExpected;
    };
    const std::vector<VCase> cases = {
        {"only the bit positions", [](NMDX40::VSubField& s) { s.SetMostSigBit(7); },
         "<SUB_FIELD>\n"
         "  <LEAST_SIG_BIT>0</LEAST_SIG_BIT>\n"
         "  <MOST_SIG_BIT>7</MOST_SIG_BIT>\n"
         "</SUB_FIELD>\n"},
        {"short name without name; bits unchanged when least is above most",
         [](NMDX40::VSubField& s) {
             s.SetShortname(L"S");
             s.SetLeastSigBit(31);
             // The largest 32-bit unsigned value. It has to be printed as 4294967295; a conversion
             // to a signed number on the way would give -1.
             s.SetMostSigBit(4294967295u);
         },
         "<SUB_FIELD>\n"
         "  <SHORTNAME>S</SHORTNAME>\n"
         "  <LEAST_SIG_BIT>31</LEAST_SIG_BIT>\n"
         "  <MOST_SIG_BIT>4294967295</MOST_SIG_BIT>\n"
         "</SUB_FIELD>\n"},
        {"empty texts are still written; no AUDIENCE exists",
         [](NMDX40::VSubField& s) {
             // Setting an empty text is different from not setting it: ID='' is written here,
             // while the cases that never call SetId have no ID attribute at all.
             s.SetId(L"");
             s.SetName(L"");
             s.SetDescription(L"");
             s.SetEcuConnectorPin(L"");
         },
         "<SUB_FIELD ID=''>\n"
         "  <NAME></NAME>\n"
         "  <DESCRIPTION></DESCRIPTION>\n"
         "  <LEAST_SIG_BIT>0</LEAST_SIG_BIT>\n"
         "  <MOST_SIG_BIT>0</MOST_SIG_BIT>\n"
         "  <ECU_CONNECTOR_PIN></ECU_CONNECTOR_PIN>\n"
         "</SUB_FIELD>\n"},
        {"DEP_REF without ID", [](NMDX40::VSubField& s) { s.SetDepRef(L"D'1"); },
         "<SUB_FIELD DEP_REF='D&#39;1'>\n"
         "  <LEAST_SIG_BIT>0</LEAST_SIG_BIT>\n"
         "  <MOST_SIG_BIT>0</MOST_SIG_BIT>\n"
         "</SUB_FIELD>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        EXPECT_EQ(WriteSubField(c.build).text, c.pExpected);
    }
}

// Numeric ranges and uncontrollable values are alternatives in the output:
// with both in the model, neither is written.
TEST(EcuDataSubFieldWriter, RangesOrUncontrollableValues)
{
    // One default control range is enough to make the element visible. Its minimum and maximum are
    // both written as 0.
    const auto addRanges = [](NMDX40::VSubField& s) { s.MakeNumericRanges().MakeControlRange().Add(); };
    const auto addUncontrollable = [](NMDX40::VSubField& s) {
        NMDX40::VUncontrollableEnumValues& values = s.MakeUncontrollableEnumValues();
        values.SetEnumRefs(L"EM_1 EM_2");
        values.SetComment(L"not written");
        values.EditProcessingInstructions().Add(L"pi", L"not written");
    };
    const char* const pRanges =
        "  <NUMERIC_RANGES>\n"
        "    <CONTROL_RANGE>\n"
        "      <MIN_CONTROL_VALUE>0</MIN_CONTROL_VALUE>\n"
        "      <MAX_CONTROL_VALUE>0</MAX_CONTROL_VALUE>\n"
        "    </CONTROL_RANGE>\n"
        "  </NUMERIC_RANGES>\n";
    const char* const pUncontrollable = "  <UNCONTROLLABLE_ENUM_VALUES ENUM_REFS='EM_1 EM_2'/>\n";

    // The middle part is a std::string so that it can be joined to the literals on both sides of
    // it in the comparison below.
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VSubField&)> build;
        std::string middle;  // between the bit positions and the connector pin
    };
    // The combined cases capture the two helpers by reference, so the helpers must outlive this
    // table. They do, as all of them are locals of the same test.
    const std::vector<VCase> cases = {
        {"neither", [](NMDX40::VSubField&) {}, ""},
        {"ranges only", addRanges, pRanges},
        {"uncontrollable values only", addUncontrollable, pUncontrollable},
        {"both: neither is written",
         [&](NMDX40::VSubField& s) {
             addRanges(s);
             addUncontrollable(s);
         },
         ""},
        {"ranges holding no kind still exclude the uncontrollable values",
         [&](NMDX40::VSubField& s) {
             // Creates the ranges object but no range in it. The mere presence of the object
             // decides the exclusion, although the object itself produces no NUMERIC_RANGES
             // element.
             s.MakeNumericRanges();
             addUncontrollable(s);
         },
         ""},
        {"ranges holding no kind alone leave nothing", [](NMDX40::VSubField& s) { s.MakeNumericRanges(); }, ""},
        {"an empty ENUM_REFS is still written",
         [](NMDX40::VSubField& s) { s.MakeUncontrollableEnumValues(); },
         "  <UNCONTROLLABLE_ENUM_VALUES ENUM_REFS=''/>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        const VWriterOutput out = WriteSubField([&](NMDX40::VSubField& s) {
            c.build(s);
            // The pin is set in each case as an end mark. It proves that the writer carries on
            // after the alternatives, even when it has left both of them out.
            s.SetEcuConnectorPin(L"P");
        });
        EXPECT_EQ(out.text, "<SUB_FIELD>\n"
                            "  <LEAST_SIG_BIT>0</LEAST_SIG_BIT>\n"
                            "  <MOST_SIG_BIT>0</MOST_SIG_BIT>\n" +
                                c.middle +
                                "  <ECU_CONNECTOR_PIN>P</ECU_CONNECTOR_PIN>\n"
                                "</SUB_FIELD>\n");
    }
}

// A value without a name costs only its own element: DATA_TYPE is left out, one message is logged,
// and the description, parameters and default value are still written. The values 8 and 9 sit on
// either side of that limit.
TEST(EcuDataSubFieldWriter, DataDefinitionDataType)
{
    struct VCase {
        unsigned int dataType;
        const char* pDataTypeLine;  // "" when left out
        bool logged;
    };
    const VCase cases[] = {
        {0, "  <DATA_TYPE>UNSIGNED_INTEGER</DATA_TYPE>\n", false},
        {5, "  <DATA_TYPE>BCD</DATA_TYPE>\n", false},
        {8, "  <DATA_TYPE>BYTES</DATA_TYPE>\n", false},
        {9, "", true},
        {4294967295u, "", true},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.dataType);
        const VWriterOutput out = WriteDataDefinition([&c](NMDX40::VDataDefinition& d) {
            d.SetDataType(DataType(c.dataType));
            d.SetDescription(L"d");
            // The same BCD parameters go with each data type, including 0, which is written as
            // UNSIGNED_INTEGER. The writer follows the choice object and does not match it against
            // the data type.
            d.MakeParameterTypeChoice<NMDX40::VBcdParameters>();
            d.SetDefaultValue(L"v");
        });
        // The first literal is wrapped in std::string because two plain C strings cannot be added
        // with +.
        EXPECT_EQ(out.text, std::string("<DATA_DEFINITION>\n") + c.pDataTypeLine +
                                "  <DESCRIPTION>d</DESCRIPTION>\n"
                                "  <BCD_PARAMETERS>\n"
                                "    <JUSTIFICATION>LEFT</JUSTIFICATION>\n"
                                "    <BCD_FILL_VALUE></BCD_FILL_VALUE>\n"
                                "  </BCD_PARAMETERS>\n"
                                "  <DEFAULT_VALUE>v</DEFAULT_VALUE>\n"
                                "</DATA_DEFINITION>\n");
        // Comparing whole vectors also checks the number of messages: exactly one for 9 and for
        // 4294967295, none for the named types.
        EXPECT_EQ(out.log, c.logged ? std::vector<std::string>{"0: Invalid Enum Value : 'DataType' of type 'DataType'"}
                                    : std::vector<std::string>{});
    }
}

TEST(EcuDataSubFieldWriter, DataDefinitionWithNumericParameters)
{
    const VWriterOutput out = WriteDataDefinition([](NMDX40::VDataDefinition& d) {
        d.SetId(L"DD");
        d.SetDataType(DataType(0));
        d.SetDescription(L"Coolant");
        NMDX40::VNumericParameters& numeric = d.MakeParameterTypeChoice<NMDX40::VNumericParameters>();
        // A negative offset checks that the sign is kept. The default value is plain text and the
        // offset is not applied to it: 40 stays 40 in the output.
        numeric.SetOffset(-40);
        numeric.SetUnits(L"degC");
        d.SetDefaultValue(L"40");
    });
    EXPECT_EQ(out.text, "<DATA_DEFINITION ID='DD'>\n"
                        "  <DATA_TYPE>UNSIGNED_INTEGER</DATA_TYPE>\n"
                        "  <DESCRIPTION>Coolant</DESCRIPTION>\n"
                        "  <NUMERIC_PARAMETERS>\n"
                        "    <OFFSET>-40</OFFSET>\n"
                        "    <UNITS>degC</UNITS>\n"
                        "  </NUMERIC_PARAMETERS>\n"
                        "  <DEFAULT_VALUE>40</DEFAULT_VALUE>\n"
                        "</DATA_DEFINITION>\n");
}

TEST(EcuDataSubFieldWriter, ParameterTypeChoice)
{
    // These three texts are what default-constructed parameters give: offset 0, justification
    // LEFT, and empty elements for the units and the fill values. The cases below reuse and join
    // them.
    const char* const pNumeric =
        "  <NUMERIC_PARAMETERS>\n"
        "    <OFFSET>0</OFFSET>\n"
        "    <UNITS></UNITS>\n"
        "  </NUMERIC_PARAMETERS>\n";
    const char* const pAscii =
        "  <ASCII_PARAMETERS>\n"
        "    <JUSTIFICATION>LEFT</JUSTIFICATION>\n"
        "    <ASCII_FILL_VALUE></ASCII_FILL_VALUE>\n"
        "  </ASCII_PARAMETERS>\n";
    const char* const pBcd =
        "  <BCD_PARAMETERS>\n"
        "    <JUSTIFICATION>LEFT</JUSTIFICATION>\n"
        "    <BCD_FILL_VALUE></BCD_FILL_VALUE>\n"
        "  </BCD_PARAMETERS>\n";

    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VDataDefinition&)> build;
        std::string choice;  // between DESCRIPTION and DEFAULT_VALUE
    };
    const std::vector<VCase> cases = {
        {"no choice", [](NMDX40::VDataDefinition&) {}, ""},
        {"numeric", [](NMDX40::VDataDefinition& d) { d.MakeParameterTypeChoice<NMDX40::VNumericParameters>(); },
         pNumeric},
        {"ASCII", [](NMDX40::VDataDefinition& d) { d.MakeParameterTypeChoice<NMDX40::VAsciiParameters>(); }, pAscii},
        {"BCD", [](NMDX40::VDataDefinition& d) { d.MakeParameterTypeChoice<NMDX40::VBcdParameters>(); }, pBcd},
        {"enumerated without members: the wrapper, without the collection's comment",
         [](NMDX40::VDataDefinition& d) {
             // Without members the wrapper still appears, as a start and an end tag on separate
             // lines, not as a self-closed element.
             NMDX40::VEnumMemberCollection& members = d.MakeParameterTypeChoice<NMDX40::VEnumMemberCollection>();
             members.SetComment(L"not written");
             members.EditProcessingInstructions().Add(L"pi", L"not written");
         },
         "  <ENUMERATED_PARAMETERS>\n"
         "  </ENUMERATED_PARAMETERS>\n"},
        {"enumerated with three members in model order",
         [](NMDX40::VDataDefinition& d) {
             NMDX40::VEnumMemberCollection& members = d.MakeParameterTypeChoice<NMDX40::VEnumMemberCollection>();
             members.Add().SetEnumValue(L"2");
             // An empty description that has been set gives an empty DESCRIPTION element, while
             // the members before and after it, where it was never set, have none. Values are kept
             // as text, so 0x01 is not turned into 1.
             NMDX40::VEnumMember& empty = members.Add();
             empty.SetEnumValue(L"");
             empty.SetDescription(L"");
             members.Add().SetEnumValue(L"0x01");
         },
         "  <ENUMERATED_PARAMETERS>\n"
         "    <ENUM_MEMBER>\n"
         "      <ENUM_VALUE>2</ENUM_VALUE>\n"
         "    </ENUM_MEMBER>\n"
         "    <ENUM_MEMBER>\n"
         "      <ENUM_VALUE></ENUM_VALUE>\n"
         "      <DESCRIPTION></DESCRIPTION>\n"
         "    </ENUM_MEMBER>\n"
         "    <ENUM_MEMBER>\n"
         "      <ENUM_VALUE>0x01</ENUM_VALUE>\n"
         "    </ENUM_MEMBER>\n"
         "  </ENUMERATED_PARAMETERS>\n"},
        {"numeric and ASCII at once: both, in test order",
         [](NMDX40::VDataDefinition& d) { d.MakeParameterTypeChoice<VNumericAndAscii>(); },
         std::string(pNumeric) + pAscii},
        {"all four alternatives at once: all four, in test order",
         [](NMDX40::VDataDefinition& d) {
             // Make returns the concrete type, so the enum member base can be reached without a
             // cast. The qualified name states which base's Add is meant.
             d.MakeParameterTypeChoice<VEveryAlternative>().NMDX40::VEnumMemberCollection::Add().SetEnumValue(L"7");
         },
         std::string(pNumeric) +
             "  <ENUMERATED_PARAMETERS>\n"
             "    <ENUM_MEMBER>\n"
             "      <ENUM_VALUE>7</ENUM_VALUE>\n"
             "    </ENUM_MEMBER>\n"
             "  </ENUMERATED_PARAMETERS>\n" +
             pAscii + pBcd},
        {"a test that answers true while the cast fails writes nothing for it",
         [](NMDX40::VDataDefinition& d) { d.MakeParameterTypeChoice<VBcdClaimingNumeric>(); }, pBcd},
        {"a choice answering no test writes nothing",
         [](NMDX40::VDataDefinition& d) { d.MakeParameterTypeChoice<VNoAlternative>(); }, ""},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        const VWriterOutput out = WriteDataDefinition([&c](NMDX40::VDataDefinition& d) {
            // The data type stays at 6, written as BOOLEAN, in all the cases, so differences in
            // the output come from the choice alone.
            d.SetDataType(DataType(6));
            d.SetDescription(L"x");
            c.build(d);
            d.SetDefaultValue(L"y");
        });
        EXPECT_EQ(out.text, "<DATA_DEFINITION>\n"
                            "  <DATA_TYPE>BOOLEAN</DATA_TYPE>\n"
                            "  <DESCRIPTION>x</DESCRIPTION>\n" +
                                c.choice +
                                "  <DEFAULT_VALUE>y</DEFAULT_VALUE>\n"
                                "</DATA_DEFINITION>\n");
        // Holds for the odd choices too: neither a failed cast nor a choice that matches nothing
        // is reported in the log.
        EXPECT_TRUE(out.log.empty());
    }
}

TEST(EcuDataSubFieldWriter, EnumMemberAttributes)
{
    NMDX40::VEnumMember member;
    member.SetDepRef(L"DEP");
    member.SetEnumValue(L"a&b");
    // Written directly and not through a collection, so the element starts at column 0. An
    // ampersand in the value has to be escaped as &amp;.
    EXPECT_EQ(Capture([&] { VEnumMemberWriter().Write(member); }).text,
              "<ENUM_MEMBER DEP_REF='DEP'>\n"
              "  <ENUM_VALUE>a&amp;b</ENUM_VALUE>\n"
              "</ENUM_MEMBER>\n");
}

} // namespace
