/*
 * Checks the XML text and the log lines that the routine writers produce from NMDX40 model
 * objects. Each test fills a model, runs a writer inside a capture and compares the result with
 * literal text or, for the full routine, with a golden file. Small variations go through tables of
 * cases that RunCases works through. Where a child element comes from another writer,
 * ExpectWithDelegated compares the text, and a name in brackets marks that child's place. The
 * expected texts fix the order of children, which parts appear when unset or empty, and how
 * invalid enum values are reported.
 */
#include "support/WriterCapture.h"

#include "writers/ecudata/VResultsInvalidationConditionsWriter.h"
#include "writers/ecudata/VRoutineParamWriter.h"
#include "writers/ecudata/VRoutineRequestResultsParametersWriter.h"
#include "writers/ecudata/VRoutineStartParametersWriter.h"
#include "writers/ecudata/VRoutineStopParametersWriter.h"
#include "writers/ecudata/VRoutineWriter.h"
#include "writers/ecudata/VSequenceOfWriter.h"

#include <functional>
#include <string>
#include <vector>

using namespace NRoMDX30Writer;
using namespace NTest;

namespace {

// The cast does no range check, so a case can hand the writer a number outside the valid values: 2
// comes out as NOT_APPLICABLE, while 3 gives a log line and no element.
NMDX40::VConstraintYesNo YesNo(unsigned int value) { return static_cast<NMDX40::VConstraintYesNo>(value); }

// One row of a case table: build fills the model, and the writer's text and log must then both
// equal the expected values.
template <class Model>
struct VCase {
    const char* pWhat;
    std::function<void(Model&)> build;
    const char* pExpected;
    // Compared for every case, so an empty list asserts that nothing was logged; it does not skip
    // the check.
    std::vector<std::string> log;
};

// Callers name both template arguments: Writer appears in no parameter, and Model can't be deduced
// from a braced list of rows.
template <class Writer, class Model>
void RunCases(const std::vector<VCase<Model>>& cases)
{
    for (const VCase<Model>& c : cases) {
        // The trace lives for one pass of the loop, so a failure shows the label of its own case.
        // The EXPECT checks don't return, so the remaining cases still run after a mismatch.
        SCOPED_TRACE(c.pWhat);
        const VWriterOutput out = WriteModel<Writer>(c.build);
        EXPECT_EQ(out.text, c.pExpected);
        EXPECT_EQ(out.log, c.log);
    }
}

// Sets only the name and the byte size, so a parameter made here is expected to have exactly the
// NAME and BYTE_SIZE children. Tests that need an ID, a description or a sequence build the
// parameter themselves.
void AddParam(NMDX40::VRoutineParamCollection& params, const wchar_t* pName, unsigned int nByteSize)
{
    NMDX40::VRoutineParam& param = params.Add();
    param.SetName(pName);
    param.SetByteSize(nByteSize);
}

// Fills the routine with its three parameter sets and the invalidation conditions and compares the
// whole text at once. The implementation status is left out because its element is delegated and
// has a test of its own.
TEST(EcuDataRoutineWriter, FullRoutine)
{
    NMDX40::VRoutine routine;
    routine.SetId(L"RID_ERASE");
    routine.SetSessionRefs(L"SES_DEFAULT SES_EXTENDED");
    routine.SetSecurityRefs(L"SEC_LEVEL1");
    routine.SetDepRef(L"DEP_1");
    routine.SetAudience(L"SUPPLIER");
    routine.SetComment(L"erases the flash");
    routine.EditProcessingInstructions().Add(L"review", L"done");
    // The ampersand here and the angle brackets in the description have to be escaped in XML, so
    // the golden text covers escaping in both children.
    routine.SetName(L"Erase & check");
    routine.SetShortname(L"ERASE");
    routine.SetNumber(0xFF00);
    routine.SetDescription(L"Erases <memory>");
    routine.SetMaxRoutineRunTime(L"500");
    // An unset value comes out as YES, so a different value is needed to show that the writer uses
    // what was set.
    routine.SetRestartWhileRunning(YesNo(1));
    routine.SetEntryConditions(L"engine off");
    routine.SetExitConditions(L"erase done");

    NMDX40::VRoutineStartParameters& start = routine.MakeRoutineStartParameters();
    start.SetId(L"START_ERASE");
    // The comment of the set itself stays out of the output, whereas the comment given to its
    // request collection below is written inside that collection's wrapper.
    start.SetComment(L"not written");
    // MakeRoutineParam returns the collection; the single parameters come from Add. Each parameter
    // is filled completely before the next Add, so the test doesn't rely on an earlier parameter
    // reference after the collection has grown.
    NMDX40::VRoutineParamCollection& request = start.MakeRoutineRequestParameters().MakeRoutineParam();
    request.SetComment(L"request parameters");
    request.EditProcessingInstructions().Add(L"review", L"open");
    NMDX40::VRoutineParam& address = request.Add();
    address.SetId(L"P_ADDRESS");
    address.SetComment(L"start of the block");
    address.SetName(L"Address");
    address.SetShortname(L"ADDR");
    address.SetDescription(L"First byte");
    address.SetByteSize(4);
    NMDX40::VRoutineParam& blocks = request.Add();
    blocks.SetName(L"Blocks");
    blocks.SetByteSize(2);
    NMDX40::VSequenceOf& sequence = blocks.MakeSequenceOf();
    sequence.SetId(L"SEQ_BLOCKS");
    sequence.SetComment(L"one entry per block");
    sequence.SetSequenceMin(L"1");
    sequence.SetSequenceMax(L"16");
    AddParam(start.MakeRoutineResponseParameters().MakeRoutineParam(), L"Status", 1);

    // The response part has no parameters, yet making it is enough for the stop set to be written.
    // What counts is that a request or response part exists, not that it holds anything.
    routine.MakeRoutineStopParameters().MakeRoutineResponseParameters();

    NMDX40::VRoutineRequestResultsParameters& results = routine.MakeRoutineRequestResultsParameters();
    results.SetId(L"RESULTS_ERASE");
    AddParam(results.MakeRoutineResponseParameters().MakeRoutineParam(), L"Result", 1);

    NMDX40::VResultsInvalidationConditions& invalidation = routine.MakeResultsInvalidationConditions();
    // The condition becomes an attribute, while the base member set next becomes the text of the
    // element.
    invalidation.SetCondition(L"IGN_OFF");
    invalidation.SetBaseMember(L"ignition cycle");

    const VWriterOutput out = Capture([&routine] { VRoutineWriter().Write(routine); });
    NTest::ExpectGolden(out.text, "writers/ecudata/routine_full.xml");
    // No value here is invalid, so even one log line would mean that the writer rejected something
    // it should accept.
    EXPECT_TRUE(out.log.empty());
}

// Each row compares the complete ROUTINE element, so a child that is missing, extra or out of
// place fails the case. The first row gives the minimum: both attributes and four children, with
// NUMBER as 0x0000 and the restart value as YES. The later rows differ from it only by what they
// set.
TEST(EcuDataRoutineWriter, RoutineChildren)
{
    RunCases<VRoutineWriter, NMDX40::VRoutine>({
        {"nothing set: ID, SESSION_REFS, NAME and the run time are still written",
         [](NMDX40::VRoutine&) {},
         "<ROUTINE ID='' SESSION_REFS=''>\n"
         "  <NAME></NAME>\n"
         "  <NUMBER>0x0000</NUMBER>\n"
         "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
         "  <RESTART_WHILE_RUNNING>YES</RESTART_WHILE_RUNNING>\n"
         "</ROUTINE>\n",
         {}},
        {"number 515 is four hex digits, reference lists pass unchanged",
         [](NMDX40::VRoutine& r) {
             // 515 is 2 * 256 + 3, which is 0x203 and is padded to 0x0203. The padding is a
             // minimum width: 0x12345 in the next case keeps its five digits.
             r.SetNumber(515);
             // The double space and the comma show that the list is copied as it stands, neither
             // split into single references nor normalised.
             r.SetSessionRefs(L"S1  S2,S3");
         },
         "<ROUTINE ID='' SESSION_REFS='S1  S2,S3'>\n"
         "  <NAME></NAME>\n"
         "  <NUMBER>0x0203</NUMBER>\n"
         "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
         "  <RESTART_WHILE_RUNNING>YES</RESTART_WHILE_RUNNING>\n"
         "</ROUTINE>\n",
         {}},
        {"a number above 0xFFFF gets all its digits",
         [](NMDX40::VRoutine& r) { r.SetNumber(0x12345); },
         "<ROUTINE ID='' SESSION_REFS=''>\n"
         "  <NAME></NAME>\n"
         "  <NUMBER>0x12345</NUMBER>\n"
         "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
         "  <RESTART_WHILE_RUNNING>YES</RESTART_WHILE_RUNNING>\n"
         "</ROUTINE>\n",
         {}},
        {"restart value 2 is the last valid one",
         [](NMDX40::VRoutine& r) { r.SetRestartWhileRunning(YesNo(2)); },
         "<ROUTINE ID='' SESSION_REFS=''>\n"
         "  <NAME></NAME>\n"
         "  <NUMBER>0x0000</NUMBER>\n"
         "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
         "  <RESTART_WHILE_RUNNING>NOT_APPLICABLE</RESTART_WHILE_RUNNING>\n"
         "</ROUTINE>\n",
         {}},
        {"restart value 3 is logged and left out, later children follow",
         [](NMDX40::VRoutine& r) {
             // Only the RESTART_WHILE_RUNNING line disappears. The two conditions set below prove
             // that the writer carries on after logging the invalid value.
             r.SetRestartWhileRunning(YesNo(3));
             // An empty text still counts as set and yields an empty element; in the cases that
             // never set it, the element is absent.
             r.SetEntryConditions(L"");
             r.SetExitConditions(L"done");
         },
         "<ROUTINE ID='' SESSION_REFS=''>\n"
         "  <NAME></NAME>\n"
         "  <NUMBER>0x0000</NUMBER>\n"
         "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
         "  <ENTRY_CONDITIONS></ENTRY_CONDITIONS>\n"
         "  <EXIT_CONDITIONS>done</EXIT_CONDITIONS>\n"
         "</ROUTINE>\n",
         {"0: Invalid Enum Value : 'RestartWhileRunning' of type 'ConstraintYesNo'"}},
        {"parameter sets without parameters are dropped",
         [](NMDX40::VRoutine& r) {
             // An ID alone must not bring a set into the routine. For the results set the routine
             // writer has to decide this itself, because that set's own writer would produce an
             // empty element; the start and stop writers produce nothing in this state.
             r.MakeRoutineStartParameters().SetId(L"START");
             r.MakeRoutineStopParameters().SetId(L"STOP");
             r.MakeRoutineRequestResultsParameters().SetId(L"RESULTS");
         },
         "<ROUTINE ID='' SESSION_REFS=''>\n"
         "  <NAME></NAME>\n"
         "  <NUMBER>0x0000</NUMBER>\n"
         "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
         "  <RESTART_WHILE_RUNNING>YES</RESTART_WHILE_RUNNING>\n"
         "</ROUTINE>\n",
         {}},
        {"a request-results set with response parameters follows the stop set",
         [](NMDX40::VRoutine& r) {
             // The results set is made before the stop set, the reverse of the expected output, so
             // the order must come from the writer and not from the calls. Neither part has a
             // parameter collection made, and both wrappers are still expected.
             r.MakeRoutineRequestResultsParameters().MakeRoutineResponseParameters();
             r.MakeRoutineStopParameters().MakeRoutineRequestParameters();
         },
         "<ROUTINE ID='' SESSION_REFS=''>\n"
         "  <NAME></NAME>\n"
         "  <NUMBER>0x0000</NUMBER>\n"
         "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
         "  <RESTART_WHILE_RUNNING>YES</RESTART_WHILE_RUNNING>\n"
         "  <ROUTINE_STOP_PARAMETERS>\n"
         "    <ROUTINE_REQUEST_PARAMETERS>\n"
         "    </ROUTINE_REQUEST_PARAMETERS>\n"
         "  </ROUTINE_STOP_PARAMETERS>\n"
         "  <ROUTINE_REQUEST_RESULTS_PARAMETERS>\n"
         "    <ROUTINE_RESPONSE_PARAMETERS>\n"
         "    </ROUTINE_RESPONSE_PARAMETERS>\n"
         "  </ROUTINE_REQUEST_RESULTS_PARAMETERS>\n"
         "</ROUTINE>\n",
         {}},
    });
}

// Fixes the position of the implementation status, not its content: the bracketed name stands for
// the delegated element.
TEST(EcuDataRoutineWriter, ImplementationStatusIsTheLastChild)
{
    NMDX40::VRoutine routine;
    // Supplies the neighbour that comes just before the status, so that "last" is tested against
    // another optional child. With a condition but no text it is a self-closing element.
    routine.MakeResultsInvalidationConditions().SetCondition(L"C");
    routine.MakeImplementationStatus().SetMilestone(L"M1");
    const VWriterOutput out = Capture([&routine] { VRoutineWriter().Write(routine); });
    ExpectWithDelegated(out.text,
                        "<ROUTINE ID='' SESSION_REFS=''>\n"
                        "  <NAME></NAME>\n"
                        "  <NUMBER>0x0000</NUMBER>\n"
                        "  <MAX_ROUTINE_RUN_TIME></MAX_ROUTINE_RUN_TIME>\n"
                        "  <RESTART_WHILE_RUNNING>YES</RESTART_WHILE_RUNNING>\n"
                        "  <RESULTS_INVALIDATION_CONDITIONS CONDITION='C'/>\n"
                        "  [IMPLEMENTATION_STATUS]\n"
                        "</ROUTINE>\n",
                        {"IMPLEMENTATION_STATUS"});
}

// Runs every case through both the start and the stop writer with the same expected body, so the
// two can't drift apart unnoticed. Only the tag name and the ID attribute differ between the
// expected texts.
TEST(EcuDataRoutineWriter, StartAndStopParameterSets)
{
    // Both sets share one shape; each case builds it through a setter of the set's parts.
    struct VSetCase {
        const char* pWhat;
        // A pointer is null when its flag below is false, so a case may dereference only the
        // collections it asks for. The whole function may be empty too, as in the first case.
        std::function<void(NMDX40::VRoutineParamCollection* pRequest, NMDX40::VRoutineParamCollection* pResponse)> fill;
        bool withRequest;
        bool withResponse;
        const char* pBody;  // between the set's start and end tags
    };
    // The bodies are indented by one level because the set is the outermost element here. Inside a
    // routine the same lines move one level deeper.
    const std::vector<VSetCase> cases = {
        {"request only, empty collection: one empty wrapper", nullptr, true, false,
         "  <ROUTINE_REQUEST_PARAMETERS>\n"
         "  </ROUTINE_REQUEST_PARAMETERS>\n"},
        {"response only", [](auto*, auto* pResponse) { AddParam(*pResponse, L"Status", 1); }, false, true,
         "  <ROUTINE_RESPONSE_PARAMETERS>\n"
         "    <ROUTINE_PARAM>\n"
         "      <NAME>Status</NAME>\n"
         "      <BYTE_SIZE>1</BYTE_SIZE>\n"
         "    </ROUTINE_PARAM>\n"
         "  </ROUTINE_RESPONSE_PARAMETERS>\n"},
        {"both, the collections' comments and processing instructions inside their wrappers",
         [](auto* pRequest, auto* pResponse) {
             // The comment and the processing instruction go inside the wrapper, ahead of the
             // parameters. The comment starts at column zero and its end marker takes a line of
             // its own, while the instruction follows the normal indentation.
             pRequest->SetComment(L"in");
             pRequest->EditProcessingInstructions().Add(L"pi", L"1");
             AddParam(*pRequest, L"A", 2);
             AddParam(*pRequest, L"B", 3);
             // A comment set to an empty text is still written, as its start and end markers with
             // nothing between them.
             pResponse->SetComment(L"");
         },
         true, true,
         "  <ROUTINE_REQUEST_PARAMETERS>\n"
         "<!--in\n"
         "-->\n"
         "    <?pi 1?>\n"
         "    <ROUTINE_PARAM>\n"
         "      <NAME>A</NAME>\n"
         "      <BYTE_SIZE>2</BYTE_SIZE>\n"
         "    </ROUTINE_PARAM>\n"
         "    <ROUTINE_PARAM>\n"
         "      <NAME>B</NAME>\n"
         "      <BYTE_SIZE>3</BYTE_SIZE>\n"
         "    </ROUTINE_PARAM>\n"
         "  </ROUTINE_REQUEST_PARAMETERS>\n"
         "  <ROUTINE_RESPONSE_PARAMETERS>\n"
         "<!--\n"
         "-->\n"
         "  </ROUTINE_RESPONSE_PARAMETERS>\n"},
    };
    // The generic parameter lets one body fill both set types, which need only share these method
    // names.
    auto build = [](auto& set, const VSetCase& c) {
        // Neither this comment nor the instruction below appears in an expected body. They check
        // that the set's own annotations are dropped while those of its collections are kept.
        set.SetComment(L"set comment, not written");
        set.EditProcessingInstructions().Add(L"set", L"not written");
        // The collection is made even if no parameter follows, which the first case relies on. The
        // pointer must stay valid while the response part is made, because fill uses both
        // afterwards.
        NMDX40::VRoutineParamCollection* pRequest =
            c.withRequest ? &set.MakeRoutineRequestParameters().MakeRoutineParam() : nullptr;
        NMDX40::VRoutineParamCollection* pResponse =
            c.withResponse ? &set.MakeRoutineResponseParameters().MakeRoutineParam() : nullptr;
        // Calling an empty std::function throws std::bad_function_call, so the case without a fill
        // step needs this test.
        if (c.fill) c.fill(pRequest, pResponse);
    };
    for (const VSetCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        NMDX40::VRoutineStartParameters start;
        start.SetId(L"S");
        build(start, c);
        const VWriterOutput startOut =
            Capture([&start] { VRoutineStartParametersWriter().Write(start); });
        EXPECT_EQ(startOut.text, std::string("<ROUTINE_START_PARAMETERS ID='S'>\n") + c.pBody +
                                     "</ROUTINE_START_PARAMETERS>\n");

        // No ID is set here, and the expected tag has no attribute. The ROUTINE element differs:
        // it writes ID='' when the ID is unset.
        NMDX40::VRoutineStopParameters stop;
        build(stop, c);
        const VWriterOutput stopOut = Capture([&stop] { VRoutineStopParametersWriter().Write(stop); });
        EXPECT_EQ(stopOut.text, std::string("<ROUTINE_STOP_PARAMETERS>\n") + c.pBody + "</ROUTINE_STOP_PARAMETERS>\n");
    }
}

// The start and stop writers check for content themselves: without a request or response part they
// write nothing at all, even if an ID or a comment is set.
TEST(EcuDataRoutineWriter, ParameterSetsWithoutParametersWriteNothing)
{
    NMDX40::VRoutineStartParameters start;
    start.SetId(L"S");
    start.SetComment(L"c");
    EXPECT_EQ(Capture([&start] { VRoutineStartParametersWriter().Write(start); }).text, "");
    NMDX40::VRoutineStopParameters stop;
    stop.SetId(L"S");
    EXPECT_EQ(Capture([&stop] { VRoutineStopParametersWriter().Write(stop); }).text, "");
}

// This writer doesn't hold back an empty set: without response parameters it still writes a
// self-closing element. Leaving such a set out of a routine is up to the routine writer, so a new
// caller has to make that check too.
TEST(EcuDataRoutineWriter, RequestResultsParameters)
{
    RunCases<VRoutineRequestResultsParametersWriter, NMDX40::VRoutineRequestResultsParameters>({
        {"without response parameters: an empty element when called at all",
         [](NMDX40::VRoutineRequestResultsParameters& p) { p.SetId(L"RR"); },
         "<ROUTINE_REQUEST_RESULTS_PARAMETERS ID='RR'/>\n", {}},
        {"response parameters, no comment of the set",
         [](NMDX40::VRoutineRequestResultsParameters& p) {
             p.SetComment(L"not written");
             AddParam(p.MakeRoutineResponseParameters().MakeRoutineParam(), L"R", 4);
         },
         "<ROUTINE_REQUEST_RESULTS_PARAMETERS>\n"
         "  <ROUTINE_RESPONSE_PARAMETERS>\n"
         "    <ROUTINE_PARAM>\n"
         "      <NAME>R</NAME>\n"
         "      <BYTE_SIZE>4</BYTE_SIZE>\n"
         "    </ROUTINE_PARAM>\n"
         "  </ROUTINE_RESPONSE_PARAMETERS>\n"
         "</ROUTINE_REQUEST_RESULTS_PARAMETERS>\n",
         {}},
    });
}

// BYTE_SIZE is written even when it was never set, as 0; the other children and the ID appear only
// when set. The size is decimal, so 300 stays 300, unlike the routine number, which is
// hexadecimal.
TEST(EcuDataRoutineWriter, RoutineParameter)
{
    RunCases<VRoutineParamWriter, NMDX40::VRoutineParam>({
        {"only the byte size, in decimal",
         [](NMDX40::VRoutineParam& p) { p.SetByteSize(300); },
         "<ROUTINE_PARAM>\n"
         "  <BYTE_SIZE>300</BYTE_SIZE>\n"
         "</ROUTINE_PARAM>\n",
         {}},
        {"short name without name, empty description",
         [](NMDX40::VRoutineParam& p) {
             // The name stays unset, so no NAME element is expected, although ROUTINE writes an
             // empty one in the same situation.
             p.SetId(L"P1");
             p.SetShortname(L"SN");
             p.SetDescription(L"");
         },
         "<ROUTINE_PARAM ID='P1'>\n"
         "  <SHORTNAME>SN</SHORTNAME>\n"
         "  <DESCRIPTION></DESCRIPTION>\n"
         "  <BYTE_SIZE>0</BYTE_SIZE>\n"
         "</ROUTINE_PARAM>\n",
         {}},
        {"sequence without bounds",
         [](NMDX40::VRoutineParam& p) { p.MakeSequenceOf(); },
         "<ROUTINE_PARAM>\n"
         "  <BYTE_SIZE>0</BYTE_SIZE>\n"
         "  <SEQUENCE_OF>\n"
         "  </SEQUENCE_OF>\n"
         "</ROUTINE_PARAM>\n",
         {}},
    });
}

// Sub fields get no wrapper: they follow BYTE_SIZE directly in the parameter and SEQUENCE_MAX in
// the sequence. The bracketed name appears once per sub field, so the number of sub fields is
// checked along with their place.
TEST(EcuDataRoutineWriter, SubFieldsStandDirectlyInParameterAndSequence)
{
    NMDX40::VRoutineParam param;
    param.SetByteSize(3);
    param.MakeSubField().Add().SetMostSigBit(7);
    // The expected text has two sub fields, so the second MakeSubField call must return the
    // existing collection and not replace it with a new one.
    param.MakeSubField().Add().SetMostSigBit(15);
    NMDX40::VSequenceOf& sequence = param.MakeSequenceOf();
    // Only the upper bound is set, so SEQUENCE_MAX stands without a SEQUENCE_MIN; each bound is
    // optional on its own.
    sequence.SetSequenceMax(L"4");
    sequence.MakeSubField().Add().SetMostSigBit(3);
    sequence.MakeSubField().Add().SetMostSigBit(7);
    const VWriterOutput out = Capture([&param] { VRoutineParamWriter().Write(param); });
    ExpectWithDelegated(out.text,
                        "<ROUTINE_PARAM>\n"
                        "  <BYTE_SIZE>3</BYTE_SIZE>\n"
                        "  [SUB_FIELD]\n"
                        "  [SUB_FIELD]\n"
                        "  <SEQUENCE_OF>\n"
                        "    <SEQUENCE_MAX>4</SEQUENCE_MAX>\n"
                        "    [SUB_FIELD]\n"
                        "    [SUB_FIELD]\n"
                        "  </SEQUENCE_OF>\n"
                        "</ROUTINE_PARAM>\n",
                        {"SUB_FIELD"});
}

TEST(EcuDataRoutineWriter, SubFieldsOfAParameterNeedTheirHasTest)
{
    NMDX40::VRoutineParam param;
    param.MakeSubField().Add();
    // The part held a sub field before it was cleared, so this checks that the writer goes by the
    // current state of the part and not by the fact that it was once made.
    param.ClearSubField();
    const VWriterOutput out = Capture([&param] { VRoutineParamWriter().Write(param); });
    ExpectWithDelegated(out.text,
                        "<ROUTINE_PARAM>\n"
                        "  <BYTE_SIZE>0</BYTE_SIZE>\n"
                        "</ROUTINE_PARAM>\n",
                        {"SUB_FIELD"});
}

// CONDITION is written even when it is empty, and the comment and processing instructions are
// dropped. The text decides the form: without it the element closes itself, with it text and end
// tag share the start tag's line, so no line break or indentation becomes part of the value.
TEST(EcuDataRoutineWriter, ResultsInvalidationConditions)
{
    RunCases<VResultsInvalidationConditionsWriter, NMDX40::VResultsInvalidationConditions>({
        {"empty text: an empty element that keeps its condition",
         [](NMDX40::VResultsInvalidationConditions& c) {
             c.SetCondition(L"IGN_OFF");
             c.SetComment(L"not written");
         },
         "<RESULTS_INVALIDATION_CONDITIONS CONDITION='IGN_OFF'/>\n", {}},
        {"text on the start tag's line, escaped, with an empty condition",
         [](NMDX40::VResultsInvalidationConditions& c) {
             c.SetBaseMember(L"a < b");
             c.EditProcessingInstructions().Add(L"pi", L"not written");
         },
         "<RESULTS_INVALIDATION_CONDITIONS CONDITION=''>a &lt; b</RESULTS_INVALIDATION_CONDITIONS>\n", {}},
    });
}

} // namespace
