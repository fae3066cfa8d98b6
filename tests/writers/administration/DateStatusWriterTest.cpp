/*
 * Checks the XML text and log lines that the writers for dates, calendar weeks, implementation
 * status and test status produce. Each test builds a model object, runs its writer inside Written
 * and compares the returned text with a literal or, for the full status, with a golden file. Where
 * log lines matter, a VLogCapture is created before the write and read after it. Two templates run
 * one case table on pairs of classes that must behave alike, so a difference between the classes
 * of a pair fails here.
 */
#include "WriterTestHelpers.h"

#include "writers/administration/VDateApprovedWriter.h"
#include "writers/administration/VDateWeekWriter.h"
#include "writers/administration/VDateWriter.h"
#include "writers/administration/VImplementationStatusWriter.h"
#include "writers/administration/VOemTestStatusWriter.h"
#include "writers/administration/VSupplierTestStatusWriter.h"
#include "writers/administration/WriteDateDateWeekChoice.h"

#include <functional>

namespace {

using NAdminTest::Decorate;
using NAdminTest::Written;
using NMDX40::VImplementationStatus;
using NRoMDX30Writer::VImplementationStatusWriter;

const char kMonthMessage[] = "0: Invalid Enum Value : 'Month' of type 'Month'";
const char kTestStatusMessage[] = "0: Invalid Enum Value : 'TestStatus' of type 'TestStatus'";

// Dates and approval dates share one shape: each case runs on both.
template <class Date, class Writer>
void CheckDateMonths(const char* pTag)
{
    // The cases sit around the upper bound: 12 is written as DEC, 13 is the first value refused.
    // 4000000000 does not fit a signed 32-bit int, so a range check on a signed value could take
    // it for a negative month and let it pass.
    struct VCase {
        unsigned int month;
        const char* pMonthLine;  // "" when left out
        std::vector<std::string> log;
    } cases[] = {
        {0, "  <MONTH>NONE</MONTH>\n", {}},
        {12, "  <MONTH>DEC</MONTH>\n", {}},
        {13, "", {kMonthMessage}},
        {4000000000u, "", {kMonthMessage}},
    };
    for (const VCase& c : cases) {
        Date date;
        date.SetYear(L"2024");
        date.SetMonth(NMDX40::VMonth(c.month));
        // Started afresh for each case and after the setters, so the lines compared below come
        // from this write alone.
        NTest::VLogCapture log;
        const std::string tag(pTag);
        // The day is never set, yet its empty element is expected. An invalid month removes the
        // whole MONTH element while YEAR and DAY stay.
        EXPECT_EQ(Written([&] { Writer().Write(date); }),
                  "<" + tag + ">\n  <YEAR>2024</YEAR>\n" + c.pMonthLine + "  <DAY></DAY>\n</" + tag + ">\n")
            << pTag << " month " << c.month;
        EXPECT_EQ(log.Lines(), c.log) << pTag << " month " << c.month;
    }
}

TEST(DateWriters, MonthBoundAndAlwaysWrittenParts)
{
    CheckDateMonths<NMDX40::VDate, NRoMDX30Writer::VDateWriter>("DATE");
    CheckDateMonths<NMDX40::VDateApproved, NRoMDX30Writer::VDateApprovedWriter>("DATE_APPROVED");
}

// The XML comment starts in the first column and its end mark takes a line of its own, while the
// processing instruction is indented like a child. Both come before the first child element.
// Decorate gives both the same text, so ok shows up twice.
TEST(DateWriters, CommonPatternWithCommentAndInstructions)
{
    NMDX40::VDateApproved approved;
    Decorate(approved, L"ok");
    approved.SetYear(L"2023");
    approved.SetMonth(NMDX40::VMonth(6));
    approved.SetDay(L"30");
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDateApprovedWriter().Write(approved); }),
              "<DATE_APPROVED>\n<!--ok\n-->\n  <?pi ok?>\n  <YEAR>2023</YEAR>\n  <MONTH>JUN</MONTH>\n"
              "  <DAY>30</DAY>\n</DATE_APPROVED>\n");

    NMDX40::VDateWeek week;
    EXPECT_EQ(Written([&] { NRoMDX30Writer::VDateWeekWriter().Write(week); }),
              "<DATE_WEEK>\n  <YEAR></YEAR>\n  <WEEK></WEEK>\n</DATE_WEEK>\n");
}

// WriteDateDateWeekChoice gets only the choice interface and has to find out which alternatives
// the object is. The cases cover a date, a week, both at once and a false claim.
TEST(DateWriters, DateDateWeekChoice)
{
    NMDX40::VDate date;
    date.SetYear(L"2020");
    date.SetMonth(NMDX40::VMonth(1));
    date.SetDay(L"2");
    NMDX40::VDateWeek week;
    week.SetYear(L"2021");
    week.SetWeek(L"53");
    NAdminTest::VDateAndWeek both;
    // Both bases have a SetYear, so a call on the object itself would be ambiguous; the cast picks
    // the base. The two letters show which base each element was read from: D under DATE, W under
    // DATE_WEEK.
    static_cast<NMDX40::VDate&>(both).SetYear(L"D");
    static_cast<NMDX40::VDateWeek&>(both).SetYear(L"W");
    // Its IsDateWeek answers true although the class does not derive from VDateWeek. The expected
    // text has a DATE and no DATE_WEEK, so the answer alone must not lead to a week being written.
    NAdminTest::VDateClaimingWeek claiming;

    const char kDate[] = "<DATE>\n  <YEAR>2020</YEAR>\n  <MONTH>JAN</MONTH>\n  <DAY>2</DAY>\n</DATE>\n";
    const char kWeek[] = "<DATE_WEEK>\n  <YEAR>2021</YEAR>\n  <WEEK>53</WEEK>\n</DATE_WEEK>\n";
    struct VCase {
        const char* pWhat;
        // A reference leaves the derived type intact, which the writer needs to tell the
        // alternatives apart. The objects are locals declared above and outlive the table.
        const NMDX40::IDateDateWeekChoice& choice;
        std::string expected;
    } cases[] = {
        {"date", date, kDate},
        {"week", week, kWeek},
        {"both, date first", both,
         "<DATE>\n  <YEAR>D</YEAR>\n  <MONTH>NONE</MONTH>\n  <DAY></DAY>\n</DATE>\n"
         "<DATE_WEEK>\n  <YEAR>W</YEAR>\n  <WEEK></WEEK>\n</DATE_WEEK>\n"},
        {"a week claim without the class", claiming,
         "<DATE>\n  <YEAR></YEAR>\n  <MONTH>NONE</MONTH>\n  <DAY></DAY>\n</DATE>\n"},
    };
    for (const VCase& c : cases)
        EXPECT_EQ(Written([&] { NRoMDX30Writer::WriteDateDateWeekChoice(c.choice); }), c.expected) << c.pWhat;
}

std::string WrittenStatus(const VImplementationStatus& status)
{
    return Written([&] { VImplementationStatusWriter().Write(status); });
}

// The status takes a calendar date and the supplier status a calendar week, so both alternatives
// of the date choice pass through a nested write in one run.
TEST(ImplementationStatusWriter, FullyPopulated)
{
    VImplementationStatus status;
    status.SetComment(L"status <comment>");
    status.EditProcessingInstructions().Add(L"pi", L"never written");
    status.SetMilestone(L"M3");
    // The Make call creates the part inside the status and returns a reference to it, so the
    // setters below change the status itself.
    NMDX40::VDate& date = status.MakeDateDateWeekChoice<NMDX40::VDate>();
    date.SetYear(L"2024");
    date.SetMonth(NMDX40::VMonth(3));
    date.SetDay(L"15");
    NMDX40::VSupplierTestStatus& supplier = status.MakeSupplierTestStatus();
    supplier.SetComment(L"supplier");
    supplier.EditProcessingInstructions().Add(L"pi", L"never written");
    supplier.SetTestStatus(NMDX40::VTestStatus(2));
    supplier.SetMilestone(L"M2");
    NMDX40::VDateWeek& week = supplier.MakeDateDateWeekChoice<NMDX40::VDateWeek>();
    week.SetYear(L"2024");
    week.SetWeek(L"11");
    supplier.SetTestSwVersion(L"SW 1.2");
    supplier.SetTestSpecification(L"TS-9");
    NMDX40::VOemTestStatus& oem = status.MakeOemTestStatus();
    oem.SetTestStatus(NMDX40::VTestStatus(4));
    oem.SetTestSpecification(L"OEM-TS");
    NTest::ExpectGolden(WrittenStatus(status), "writers/administration/implementation-status.xml");
}

// Which parts alone make an implementation status be written.
TEST(ImplementationStatusWriter, WrittenOnlyWithOneOfItsParts)
{
    // An empty expected text means that not even the outer tags are written. Presence decides, not
    // content: a milestone set to an empty string still gives its element, and a supplier status
    // that writes nothing itself still makes the outer tags appear.
    struct VCase {
        const char* pWhat;
        std::function<void(VImplementationStatus&)> build;
        const char* pExpected;
    } cases[] = {
        {"no part: nothing at all", [](VImplementationStatus&) {}, ""},
        {"processing instructions alone do not count",
         [](VImplementationStatus& s) { s.EditProcessingInstructions().Add(L"pi", L"x"); }, ""},
        {"only a comment: a COMMENT child, no XML comment",
         [](VImplementationStatus& s) { s.SetComment(L"a--b"); },
         "<IMPLEMENTATION_STATUS>\n  <COMMENT>a--b</COMMENT>\n</IMPLEMENTATION_STATUS>\n"},
        {"an empty comment still counts",
         [](VImplementationStatus& s) { s.SetComment(L""); },
         "<IMPLEMENTATION_STATUS>\n  <COMMENT></COMMENT>\n</IMPLEMENTATION_STATUS>\n"},
        {"only a milestone",
         [](VImplementationStatus& s) { s.SetMilestone(L""); },
         "<IMPLEMENTATION_STATUS>\n  <MILESTONE></MILESTONE>\n</IMPLEMENTATION_STATUS>\n"},
        {"only a calendar week",
         [](VImplementationStatus& s) { s.MakeDateDateWeekChoice<NMDX40::VDateWeek>(); },
         "<IMPLEMENTATION_STATUS>\n  <DATE_WEEK>\n    <YEAR></YEAR>\n    <WEEK></WEEK>\n  </DATE_WEEK>\n"
         "</IMPLEMENTATION_STATUS>\n"},
        {"an empty supplier status counts as a part, yet writes nothing itself",
         [](VImplementationStatus& s) { s.MakeSupplierTestStatus(); },
         "<IMPLEMENTATION_STATUS>\n</IMPLEMENTATION_STATUS>\n"},
        {"an OEM status",
         [](VImplementationStatus& s) { s.MakeOemTestStatus().SetMilestone(L"M"); },
         "<IMPLEMENTATION_STATUS>\n  <OEM_TEST_STATUS>\n    <MILESTONE>M</MILESTONE>\n  </OEM_TEST_STATUS>\n"
         "</IMPLEMENTATION_STATUS>\n"},
        {"parts in their fixed order",
         [](VImplementationStatus& s) {
             // Set in an order unlike the expected one, OEM status first and milestone last, so
             // output that merely followed the order of the calls would fail.
             s.MakeOemTestStatus().SetTestSwVersion(L"O");
             s.MakeSupplierTestStatus().SetTestSwVersion(L"S");
             s.SetComment(L"C");
             s.SetMilestone(L"M");
         },
         "<IMPLEMENTATION_STATUS>\n  <MILESTONE>M</MILESTONE>\n  <COMMENT>C</COMMENT>\n"
         "  <SUPPLIER_TEST_STATUS>\n    <TEST_SW_VERSION>S</TEST_SW_VERSION>\n  </SUPPLIER_TEST_STATUS>\n"
         "  <OEM_TEST_STATUS>\n    <TEST_SW_VERSION>O</TEST_SW_VERSION>\n  </OEM_TEST_STATUS>\n"
         "</IMPLEMENTATION_STATUS>\n"},
    };
    // Each case starts from a new status, as parts set by one case would otherwise count in the
    // next.
    for (const VCase& c : cases) {
        VImplementationStatus status;
        c.build(status);
        EXPECT_EQ(WrittenStatus(status), c.pExpected) << c.pWhat;
    }
}

// The supplier and OEM status: each case runs on both classes.
template <class Status, class Writer>
void CheckTestStatus(const char* pTag)
{
    // 0 and 4 are the ends of the valid range and 5 is the first value beyond it. An invalid test
    // status still counts as a part: with 5 alone the outer tags are written around nothing and
    // one line is logged.
    struct VCase {
        const char* pWhat;
        std::function<void(Status&)> build;
        const char* pBody;  // nullptr: nothing written at all
        std::vector<std::string> log;
    } cases[] = {
        {"no part", [](Status&) {}, nullptr, {}},
        {"processing instructions alone", [](Status& s) { s.EditProcessingInstructions().Add(L"pi", L"x"); },
         nullptr, {}},
        {"only a valid test status", [](Status& s) { s.SetTestStatus(typename Status::VTestStatus(0)); },
         "  <TEST_STATUS>NOT_TESTED</TEST_STATUS>\n", {}},
        {"last valid test status", [](Status& s) { s.SetTestStatus(typename Status::VTestStatus(4)); },
         "  <TEST_STATUS>NOT_APPLICABLE</TEST_STATUS>\n", {}},
        {"only an invalid test status: empty element and a log line",
         [](Status& s) { s.SetTestStatus(typename Status::VTestStatus(5)); }, "", {kTestStatusMessage}},
        {"only a milestone", [](Status& s) { s.SetMilestone(L"M"); }, "  <MILESTONE>M</MILESTONE>\n", {}},
        {"only a date", [](Status& s) { s.template MakeDateDateWeekChoice<NMDX40::VDate>().SetDay(L"1"); },
         "  <DATE>\n    <YEAR></YEAR>\n    <MONTH>NONE</MONTH>\n    <DAY>1</DAY>\n  </DATE>\n", {}},
        {"only a software version", [](Status& s) { s.SetTestSwVersion(L""); },
         "  <TEST_SW_VERSION></TEST_SW_VERSION>\n", {}},
        {"only a test specification", [](Status& s) { s.SetTestSpecification(L"T"); },
         "  <TEST_SPECIFICATION>T</TEST_SPECIFICATION>\n", {}},
        {"only a comment: a COMMENT child, no XML comment", [](Status& s) { s.SetComment(L"c&d"); },
         "  <COMMENT>c&amp;d</COMMENT>\n", {}},
        {"all parts in their fixed order, invalid status left out",
         [](Status& s) {
             s.SetComment(L"C");
             s.SetTestSpecification(L"T");
             s.SetTestSwVersion(L"V");
             // Status is a template parameter, so the template keyword is needed for the compiler
             // to read the angle bracket as the start of an argument list.
             s.template MakeDateDateWeekChoice<NMDX40::VDateWeek>().SetWeek(L"9");
             s.SetMilestone(L"M");
             s.SetTestStatus(typename Status::VTestStatus(7));
         },
         "  <MILESTONE>M</MILESTONE>\n  <DATE_WEEK>\n    <YEAR></YEAR>\n    <WEEK>9</WEEK>\n  </DATE_WEEK>\n"
         "  <TEST_SW_VERSION>V</TEST_SW_VERSION>\n  <TEST_SPECIFICATION>T</TEST_SPECIFICATION>\n"
         "  <COMMENT>C</COMMENT>\n",
         {kTestStatusMessage}},
    };
    for (const VCase& c : cases) {
        Status status;
        c.build(status);
        NTest::VLogCapture log;
        const std::string tag(pTag);
        // An empty body differs from none: a pointer to an empty string is not null, so it gives
        // the opening and closing tags with nothing between, while nullptr gives an empty text.
        const std::string expected = c.pBody ? "<" + tag + ">\n" + c.pBody + "</" + tag + ">\n" : "";
        EXPECT_EQ(Written([&] { Writer().Write(status); }), expected) << pTag << ": " << c.pWhat;
        // Checked for the valid cases too, where the list is empty, so a needless log line also
        // fails.
        EXPECT_EQ(log.Lines(), c.log) << pTag << ": " << c.pWhat;
    }
}

TEST(TestStatusWriters, WrittenOnlyWithOneOfTheirParts)
{
    CheckTestStatus<NMDX40::VSupplierTestStatus, NRoMDX30Writer::VSupplierTestStatusWriter>("SUPPLIER_TEST_STATUS");
    CheckTestStatus<NMDX40::VOemTestStatus, NRoMDX30Writer::VOemTestStatusWriter>("OEM_TEST_STATUS");
}

// An invalid value in a nested part drops only its own element. Month 13 leaves a DATE with YEAR
// and DAY, test status 5 leaves an empty supplier element, and the valid OEM value 1 still comes
// out as IN_PROGRESS.
TEST(ImplementationStatusWriter, InvalidValuesDeepDownAreLoggedInOrder)
{
    VImplementationStatus status;
    status.MakeDateDateWeekChoice<NMDX40::VDate>().SetMonth(NMDX40::VMonth(13));
    status.MakeSupplierTestStatus().SetTestStatus(NMDX40::VTestStatus(5));
    status.MakeOemTestStatus().SetTestStatus(NMDX40::VTestStatus(1));
    NTest::VLogCapture log;
    EXPECT_EQ(WrittenStatus(status),
              "<IMPLEMENTATION_STATUS>\n  <DATE>\n    <YEAR></YEAR>\n    <DAY></DAY>\n  </DATE>\n"
              "  <SUPPLIER_TEST_STATUS>\n  </SUPPLIER_TEST_STATUS>\n"
              "  <OEM_TEST_STATUS>\n    <TEST_STATUS>IN_PROGRESS</TEST_STATUS>\n  </OEM_TEST_STATUS>\n"
              "</IMPLEMENTATION_STATUS>\n");
    // The log follows the writing order, date before supplier status. The extra parentheses keep
    // the commas inside the braces from being read as separators of macro arguments.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{kMonthMessage, kTestStatusMessage}));
}

} // namespace
