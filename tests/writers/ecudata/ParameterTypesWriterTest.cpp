/*
 * Checks the writers for numeric, ASCII and BCD parameters and for numeric ranges. The tests fill
 * a model, capture the output of one writer and compare it with literal text or a golden file,
 * partly together with the log. Three things are fixed here: how floating values are turned into
 * text, which children appear when nothing was set, and that questionable values such as a
 * reversed range pass through unchanged. Only a justification without a text is reported in the
 * log.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VAsciiParametersWriter.h"
#include "writers/ecudata/VBcdParametersWriter.h"
#include "writers/ecudata/VNumericParametersWriter.h"
#include "writers/ecudata/VNumericRangesWriter.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// Makes it possible to pass numbers such as 3 that have no justification text.
NMDX40::VJustification Justification(unsigned int value) { return static_cast<NMDX40::VJustification>(value); }

// Sets every part of the numeric parameters at once; the golden file fixes their order and how the
// comment and the instruction are placed among them.
TEST(EcuDataParameterTypesWriter, FullNumericParameters)
{
    NMDX40::VNumericParameters parameters;
    parameters.SetComment(L"speed & scaling");
    parameters.EditProcessingInstructions().Add(L"review", L"open");
    NMDX40::VResolution& resolution = parameters.MakeResolution();
    // The resolution is kept as two whole numbers and written as two attributes, so 1/10 is never
    // turned into a rounded decimal.
    resolution.SetNumerator(1);
    resolution.SetDenominator(10);
    // The resolution's own comment and instruction are dropped, in contrast to those of the
    // parameters around it.
    resolution.SetComment(L"not written");
    resolution.EditProcessingInstructions().Add(L"pi", L"not written");
    parameters.SetOffset(-40.5);
    parameters.SetUnits(L"km/h");
    // Both ends are set by one call, so a range cannot be half present in the model.
    parameters.SetRange(0.0, 255.0);

    const VWriterOutput out = Capture([&] { VNumericParametersWriter().Write(parameters); });
    NTest::ExpectGolden(out.text, "writers/ecudata/numeric_parameters_full.xml");
    EXPECT_TRUE(out.log.empty());
}

// OFFSET and UNITS appear in every case, whereas the resolution and the two range children need to
// be set.
TEST(EcuDataParameterTypesWriter, NumericParametersParts)
{
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VNumericParameters&)> build;
        const char* pExpected;
    };
    const std::vector<VCase> cases = {
        {"nothing set: OFFSET and an empty UNITS", [](NMDX40::VNumericParameters&) {},
         "<NUMERIC_PARAMETERS>\n"
         "  <OFFSET>0</OFFSET>\n"
         "  <UNITS></UNITS>\n"
         "</NUMERIC_PARAMETERS>\n"},
        {"resolution 1/10, km/h, no range",
         [](NMDX40::VNumericParameters& p) {
             // Repeated MakeResolution calls have to return the same object, otherwise the
             // numerator set here would be lost when the denominator is set.
             p.MakeResolution().SetNumerator(1);
             p.MakeResolution().SetDenominator(10);
             p.SetUnits(L"km/h");
         },
         "<NUMERIC_PARAMETERS>\n"
         "  <RESOLUTION numerator='1' denominator='10'/>\n"
         "  <OFFSET>0</OFFSET>\n"
         "  <UNITS>km/h</UNITS>\n"
         "</NUMERIC_PARAMETERS>\n"},
        {"negative numerator, zero denominator written unchanged",
         [](NMDX40::VNumericParameters& p) {
             // The writer neither moves the sign nor rejects the zero; it copies the two numbers
             // as they are.
             p.MakeResolution().SetNumerator(-1);
             p.MakeResolution().SetDenominator(0);
         },
         "<NUMERIC_PARAMETERS>\n"
         "  <RESOLUTION numerator='-1' denominator='0'/>\n"
         "  <OFFSET>0</OFFSET>\n"
         "  <UNITS></UNITS>\n"
         "</NUMERIC_PARAMETERS>\n"},
        {"extreme resolution, no digit grouping",
         [](NMDX40::VNumericParameters& p) {
             // The smallest int has no positive counterpart in the same type, so printing it by
             // negating it first would overflow. The expected text has all ten digits and no
             // separators.
             p.MakeResolution().SetNumerator(INT_MIN);
             p.MakeResolution().SetDenominator(INT_MAX);
         },
         "<NUMERIC_PARAMETERS>\n"
         "  <RESOLUTION numerator='-2147483648' denominator='2147483647'/>\n"
         "  <OFFSET>0</OFFSET>\n"
         "  <UNITS></UNITS>\n"
         "</NUMERIC_PARAMETERS>\n"},
        {"range low above high written unchanged",
         [](NMDX40::VNumericParameters& p) { p.SetRange(10.0, -10.0); },
         "<NUMERIC_PARAMETERS>\n"
         "  <OFFSET>0</OFFSET>\n"
         "  <UNITS></UNITS>\n"
         "  <RANGE_LOW>10</RANGE_LOW>\n"
         "  <RANGE_HIGH>-10</RANGE_HIGH>\n"
         "</NUMERIC_PARAMETERS>\n"},
        {"a range cleared again leaves no range children",
         [](NMDX40::VNumericParameters& p) {
             // After the clear, the old ends 1 and 2 must not come back, and no zeros may be
             // written in their place.
             p.SetRange(1.0, 2.0);
             p.ClearRange();
         },
         "<NUMERIC_PARAMETERS>\n"
         "  <OFFSET>0</OFFSET>\n"
         "  <UNITS></UNITS>\n"
         "</NUMERIC_PARAMETERS>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        // A new model for each case, so nothing set by one case can reach the next.
        NMDX40::VNumericParameters parameters;
        c.build(parameters);
        EXPECT_EQ(Capture([&] { VNumericParametersWriter().Write(parameters); }).text, c.pExpected);
    }
}

// Floating children use the serializer's general notation with 15 significant
// digits; denormals are written as 0.
TEST(EcuDataParameterTypesWriter, FloatingValuesInGeneralNotation)
{
    // The cases sit at the edges of the notation. 255.0 loses its decimal point, 1/3 stops after
    // fifteen digits, and 123456789012345678 needs more than fifteen, so it is rounded and gets an
    // exponent. 1e-310 lies below the smallest normal double, about 2.2e-308; its negative twin
    // must give 0 and not -0.
    const struct {
        double value;
        const char* pText;
    } cases[] = {
        {-40.5, "-40.5"},
        {255.0, "255"},
        {0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e-310, "0"},
        {-1e-310, "0"},
        {1e20, "1e+20"},
        {0.1, "0.1"},
        {123456789012345678.0, "1.23456789012346e+17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pText);
        NMDX40::VNumericParameters parameters;
        parameters.SetOffset(c.value);
        // Low and high get the same value so that one expected text serves for all three children.
        parameters.SetRange(c.value, c.value);
        const std::string text = Capture([&] { VNumericParametersWriter().Write(parameters); }).text;
        const std::string v = c.pText;
        EXPECT_EQ(text, "<NUMERIC_PARAMETERS>\n"
                        "  <OFFSET>" + v + "</OFFSET>\n"
                        "  <UNITS></UNITS>\n"
                        "  <RANGE_LOW>" + v + "</RANGE_LOW>\n"
                        "  <RANGE_HIGH>" + v + "</RANGE_HIGH>\n"
                        "</NUMERIC_PARAMETERS>\n");

        NMDX40::VNumericRanges ranges;
        // Each kind of range sets just one of its ends, sometimes the low and sometimes the high
        // one. The other stays at 0, which would reveal two ends that were swapped.
        ranges.MakeReadRange().Add().SetMaxReadValue(c.value);
        ranges.MakeWriteRange().Add().SetMinWriteValue(c.value);
        ranges.MakeControlRange().Add().SetMaxControlValue(c.value);
        EXPECT_EQ(Capture([&] { VNumericRangesWriter().Write(ranges); }).text,
                  "<NUMERIC_RANGES>\n"
                  "  <READ_RANGE>\n"
                  "    <MIN_READ_VALUE>0</MIN_READ_VALUE>\n"
                  "    <MAX_READ_VALUE>" + v + "</MAX_READ_VALUE>\n"
                  "  </READ_RANGE>\n"
                  "  <WRITE_RANGE>\n"
                  "    <MIN_WRITE_VALUE>" + v + "</MIN_WRITE_VALUE>\n"
                  "    <MAX_WRITE_VALUE>0</MAX_WRITE_VALUE>\n"
                  "  </WRITE_RANGE>\n"
                  "  <CONTROL_RANGE>\n"
                  "    <MIN_CONTROL_VALUE>0</MIN_CONTROL_VALUE>\n"
                  "    <MAX_CONTROL_VALUE>" + v + "</MAX_CONTROL_VALUE>\n"
                  "  </CONTROL_RANGE>\n"
                  "</NUMERIC_RANGES>\n");
    }
}

// ASCII and BCD parameters share the justification child and its log text;
// only the fill value's name differs.
TEST(EcuDataParameterTypesWriter, AsciiAndBcdJustification)
{
    // The values 0 to 2 have a text. 3 is the first without one, and 4000000000 does not fit into
    // a signed 32-bit number, so it also catches a conversion to a negative value.
    struct VCase {
        unsigned int justification;
        const char* pJustificationLine;  // "" when left out
        bool logged;
    };
    const VCase cases[] = {
        {0, "  <JUSTIFICATION>LEFT</JUSTIFICATION>\n", false},
        {1, "  <JUSTIFICATION>RIGHT</JUSTIFICATION>\n", false},
        {2, "  <JUSTIFICATION>NONE</JUSTIFICATION>\n", false},
        {3, "", true},
        {4000000000u, "", true},
    };
    // The same text is expected from both writers; it names the justification and not the kind of
    // parameters.
    const std::vector<std::string> justificationLog = {
        "0: Invalid Enum Value : 'Justification' of type 'Justification'"};
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.justification);
        const std::vector<std::string> expectedLog = c.logged ? justificationLog : std::vector<std::string>{};

        NMDX40::VAsciiParameters ascii;
        ascii.SetJustification(Justification(c.justification));
        // A single blank is a real fill value and must survive between the tags without being
        // trimmed.
        ascii.SetAsciiFillValue(L" ");
        const VWriterOutput asciiOut = Capture([&] { VAsciiParametersWriter().Write(ascii); });
        EXPECT_EQ(asciiOut.text, std::string("<ASCII_PARAMETERS>\n") + c.pJustificationLine +
                                     "  <ASCII_FILL_VALUE> </ASCII_FILL_VALUE>\n"
                                     "</ASCII_PARAMETERS>\n");
        // The fill value checked above is written even when the justification is rejected, so the
        // entry here is the only other sign of the bad value.
        EXPECT_EQ(asciiOut.log, expectedLog);

        NMDX40::VBcdParameters bcd;
        // The BCD fill value is never set and still expected as an empty element, so it does not
        // depend on presence.
        bcd.SetJustification(Justification(c.justification));
        const VWriterOutput bcdOut = Capture([&] { VBcdParametersWriter().Write(bcd); });
        EXPECT_EQ(bcdOut.text, std::string("<BCD_PARAMETERS>\n") + c.pJustificationLine +
                                   "  <BCD_FILL_VALUE></BCD_FILL_VALUE>\n"
                                   "</BCD_PARAMETERS>\n");
        EXPECT_EQ(bcdOut.log, expectedLog);
    }
}

// Shows that ASCII parameters keep their comment and instruction, and that both come before the
// children. The comment starts at the left edge and its end mark stands on a line of its own,
// while the instruction is indented like a child.
TEST(EcuDataParameterTypesWriter, AsciiParametersCarryCommentAndInstructions)
{
    NMDX40::VAsciiParameters ascii;
    ascii.SetComment(L"padded right");
    ascii.EditProcessingInstructions().Add(L"check", L"fill");
    ascii.SetJustification(Justification(1));
    // In element text the ampersand becomes &amp; and the apostrophes stay, unlike in reference
    // attributes, where both turn into numeric references.
    ascii.SetAsciiFillValue(L"0x20 & 'blank'");
    EXPECT_EQ(Capture([&] { VAsciiParametersWriter().Write(ascii); }).text,
              "<ASCII_PARAMETERS>\n"
              "<!--padded right\n"
              "-->\n"
              "  <?check fill?>\n"
              "  <JUSTIFICATION>RIGHT</JUSTIFICATION>\n"
              "  <ASCII_FILL_VALUE>0x20 &amp; 'blank'</ASCII_FILL_VALUE>\n"
              "</ASCII_PARAMETERS>\n");
}

// Tells apart three levels of comments: those on the whole and on a collection are dropped, while
// those on a single range go to the golden file.
TEST(EcuDataParameterTypesWriter, FullNumericRanges)
{
    NMDX40::VNumericRanges ranges;
    ranges.SetComment(L"not written");
    ranges.EditProcessingInstructions().Add(L"pi", L"not written");
    // Built write ranges first: the output still groups read ranges first.
    NMDX40::VWriteRangeCollection& writes = ranges.MakeWriteRange();
    writes.SetComment(L"no wrapper, not written");
    NMDX40::VWriteRange& write1 = writes.Add();
    write1.SetMinWriteValue(0);
    write1.SetMaxWriteValue(100);
    write1.SetComment(L"first write range");
    NMDX40::VWriteRange& write2 = writes.Add();
    // The minimum 200.25 lies above the maximum 150. The order is not checked, so the log must
    // stay empty.
    write2.SetMinWriteValue(200.25);
    write2.SetMaxWriteValue(150);
    write2.EditProcessingInstructions().Add(L"note", L"min above max");
    NMDX40::VReadRange& read = ranges.MakeReadRange().Add();
    read.SetMinReadValue(0);
    read.SetMaxReadValue(255);
    NMDX40::VControlRange& control = ranges.MakeControlRange().Add();
    control.SetMinControlValue(-40.5);
    control.SetMaxControlValue(1.0 / 3.0);
    control.SetComment(L"");

    const VWriterOutput out = Capture([&] { VNumericRangesWriter().Write(ranges); });
    NTest::ExpectGolden(out.text, "writers/ecudata/numeric_ranges_full.xml");
    EXPECT_TRUE(out.log.empty());
}

// The outer element depends on whether any kind of range is present in the model and not on how
// many ranges there are. An empty collection therefore gives a start and an end tag, a missing one
// gives no text at all.
TEST(EcuDataParameterTypesWriter, NumericRangesPresence)
{
    struct VCase {
        const char* pWhat;
        std::function<void(NMDX40::VNumericRanges&)> build;
        const char* pExpected;
    };
    const std::vector<VCase> cases = {
        {"no kind of range: nothing at all, also with a comment",
         [](NMDX40::VNumericRanges& r) { r.SetComment(L"c"); }, ""},
        {"ranges in the model but no Has test: nothing",
         [](NMDX40::VNumericRanges& r) {
             // Added and then cleared, so a writer that counted the ranges instead of asking for
             // presence could still find this one.
             r.MakeReadRange().Add();
             r.ClearReadRange();
         },
         ""},
        {"an empty read range collection: start and end tag",
         [](NMDX40::VNumericRanges& r) { r.MakeReadRange(); },
         "<NUMERIC_RANGES>\n"
         "</NUMERIC_RANGES>\n"},
        {"an empty control range collection: start and end tag",
         [](NMDX40::VNumericRanges& r) { r.MakeControlRange(); },
         "<NUMERIC_RANGES>\n"
         "</NUMERIC_RANGES>\n"},
        {"two write ranges and one read range: the read range first",
         [](NMDX40::VNumericRanges& r) {
             // The two write ranges keep the order in which they were added, although the read
             // range made after them is written first.
             r.MakeWriteRange().Add().SetMinWriteValue(1);
             r.MakeWriteRange().Add().SetMinWriteValue(2);
             r.MakeReadRange().Add().SetMinReadValue(3);
         },
         "<NUMERIC_RANGES>\n"
         "  <READ_RANGE>\n"
         "    <MIN_READ_VALUE>3</MIN_READ_VALUE>\n"
         "    <MAX_READ_VALUE>0</MAX_READ_VALUE>\n"
         "  </READ_RANGE>\n"
         "  <WRITE_RANGE>\n"
         "    <MIN_WRITE_VALUE>1</MIN_WRITE_VALUE>\n"
         "    <MAX_WRITE_VALUE>0</MAX_WRITE_VALUE>\n"
         "  </WRITE_RANGE>\n"
         "  <WRITE_RANGE>\n"
         "    <MIN_WRITE_VALUE>2</MIN_WRITE_VALUE>\n"
         "    <MAX_WRITE_VALUE>0</MAX_WRITE_VALUE>\n"
         "  </WRITE_RANGE>\n"
         "</NUMERIC_RANGES>\n"},
    };
    for (const VCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        NMDX40::VNumericRanges ranges;
        c.build(ranges);
        // Some cases expect an empty text, which proves that the writer does not even open the
        // outer element before it knows that there is a kind of range to write.
        EXPECT_EQ(Capture([&] { VNumericRangesWriter().Write(ranges); }).text, c.pExpected);
    }
}

} // namespace
