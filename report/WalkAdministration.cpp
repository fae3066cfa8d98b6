// The administration section, dates and status records, procedures,
// deviations, notes and dependencies, as their writers write them.
#include "report/VDowngradeWalk.h"

namespace NRoMDX30Writer {
namespace NReport {

namespace {

// ECU and short names are named text elements.
template <class Name>
void WalkName(VDowngradeWalk& walk, const Name& name)
{
    // The element is a named local so that it lasts until the function returns and the calls below
    // happen within its lifetime. An unnamed temporary would be gone at the end of its own
    // statement.
    VElement element(walk, name, nullptr, kMember);
    walk.CommentAndInstructionsLeftOut(name);
    if (name.HasDepRef()) walk.References(L"DEP_REF", name.GetDepRef());
}

// The three diagnostics elements are attribute-only.
template <class Diagnostics>
void WalkDiagnostics(VDowngradeWalk& walk, const Diagnostics& diagnostics)
{
    VElement element(walk, diagnostics);
    walk.CommentAndInstructionsLeftOut(diagnostics);
    walk.References(L"PLL_REFS", diagnostics.GetPllRefs());
}

void WalkSsdsInformation(VDowngradeWalk& walk, const NMDX40::VSsdsInformation& information)
{
    VElement element(walk, information);
    if (information.HasEcuSoftwareAffected())
        walk.EnumerationValue(L"ECU_SOFTWARE_AFFECTED", information.GetEcuSoftwareAffected(), 3, "ConstraintYesNo");
}

void WalkDocument(VDowngradeWalk& walk, const NMDX40::VDocument& document)
{
    // The ID travels with its HasId answer, so IdIf can tell an absent one from a present one.
    // kMember accompanies objects that come out of a collection, as here; single children such as
    // a date are walked without it.
    VElement element(walk, document, IdIf(document.HasId(), document.GetId()), kMember);
}

void WalkField(VDowngradeWalk& walk, const NMDX40::VField& field)
{
    VElement element(walk, field, IdIf(field.HasId(), field.GetId()), kMember);
    // Fields nest, so the lambda calls back into WalkField. The recursion ends at a field whose
    // HasField is false. With A holding B and B holding C, the elements of A and B still exist
    // while C is walked, so the call stack grows with the nesting depth.
    if (field.HasField())
        WalkUnwrapped(walk, field.Field(), [&](const NMDX40::VField& nested) { WalkField(walk, nested); });
}

void WalkTable(VDowngradeWalk& walk, const NMDX40::VTable& table)
{
    VElement element(walk, table, IdIf(table.HasId(), table.GetId()), kMember);
    // Unlike a field, a table is not asked whether it has fields: the collection is walked as it
    // is, and its members may nest further through WalkField.
    WalkUnwrapped(walk, table.Field(), [&](const NMDX40::VField& field) { WalkField(walk, field); });
}

// A choice is written once for each class it can be cast to, as its writers do.
template <class Alternative, class Choice, class WalkAlternative>
void WalkChoiceAlternative(bool isAlternative, const Choice& choice, WalkAlternative walkAlternative)
{
    if (!isAlternative) return;
    // The pointer form of dynamic_cast gives null instead of throwing, so a choice that answers
    // yes but is not of the class is skipped silently. One that is of the class but answers no has
    // already left above.
    if (const Alternative* pAlternative = dynamic_cast<const Alternative*>(&choice)) walkAlternative(*pAlternative);
}

void WalkDate(VDowngradeWalk& walk, const NMDX40::VDate& date)
{
    VElement element(walk, date);
    walk.EnumerationValue(L"MONTH", date.GetMonth(), 13, "Month");
}

void WalkDateApproved(VDowngradeWalk& walk, const NMDX40::VDateApproved& date)
{
    VElement element(walk, date);
    walk.EnumerationValue(L"MONTH", date.GetMonth(), 13, "Month");
}

void WalkDateDateWeekChoice(VDowngradeWalk& walk, const NMDX40::IDateDateWeekChoice& choice)
{
    // Two separate tests, not an either-or. For a plain VDate, IsDate leads to WalkDate and the
    // second call returns at its first line; a choice that answered both and could be cast to both
    // would be walked twice.
    WalkChoiceAlternative<NMDX40::VDate>(choice.IsDate(), choice,
                                         [&](const NMDX40::VDate& date) { WalkDate(walk, date); });
    WalkChoiceAlternative<NMDX40::VDateWeek>(choice.IsDateWeek(), choice,
                                             [&](const NMDX40::VDateWeek& week) { VElement element(walk, week); });
}

// Supplier and OEM test status: written only with some content; the comment
// becomes a "COMMENT" child, the processing instructions are lost.
template <class TestStatus>
void WalkTestStatus(VDowngradeWalk& walk, const TestStatus& status)
{
    VElement element(walk, status);
    // Only the instructions are given as lost, because the comment survives as a child;
    // CommentAndInstructionsLeftOut, used elsewhere, would name it as lost too.
    walk.InstructionsLeftOut(status);
    if (status.HasTestStatus()) walk.EnumerationValue(L"TEST_STATUS", status.GetTestStatus(), 5, "TestStatus");
    if (status.HasDateDateWeekChoice()) WalkDateDateWeekChoice(walk, status.GetDateDateWeekChoice());
}

void WalkDepValue(VDowngradeWalk& walk, const NMDX40::VDepValue& value)
{
    VElement element(walk, value, nullptr, kMember);
    walk.CommentAndInstructionsLeftOut(value);
    walk.References(L"SUB_FIELD_OR_CDP_REF", value.GetSubFieldOrCdpRef());
}

void WalkDepRange(VDowngradeWalk& walk, const NMDX40::VDepRange& range)
{
    VElement element(walk, range, nullptr, kMember);
    // Reported directly instead of through References: the attribute has no place in the written
    // range, so its value is quoted in the finding and not handled as a reference that goes out.
    if (range.HasSubFieldOrCdpRef())
        walk.Report(FindingKind::AttributeDropped, "SUB_FIELD_OR_CDP_REF " + Quoted(range.GetSubFieldOrCdpRef()) +
                                                       " is not written: a dependency range carries no reference");
}

void WalkDependencyValue(VDowngradeWalk& walk, const NMDX40::VDependencyValue& value)
{
    VElement element(walk, value, nullptr, kMember);
    WalkUnwrapped(walk, value.DepValueDepRangeChoiceCollection(), [&](const NMDX40::IDepValueDepRangeChoice& choice) {
        WalkChoiceAlternative<NMDX40::VDepValue>(choice.IsDepValue(), choice,
                                                 [&](const NMDX40::VDepValue& single) { WalkDepValue(walk, single); });
        WalkChoiceAlternative<NMDX40::VDepRange>(choice.IsDepRange(), choice,
                                                 [&](const NMDX40::VDepRange& range) { WalkDepRange(walk, range); });
    });
}

} // namespace

void WalkAdministration(VDowngradeWalk& walk, const NMDX40::VAdministration& administration)
{
    VElement element(walk, administration);
    // ECU names and short names are walked without a Has question, so both collections must be
    // obtainable at this point; the parts further down are asked for first.
    WalkUnwrapped(walk, administration.GetEcuNameCollection(),
                  [&](const NMDX40::VEcuName& name) { WalkName(walk, name); });
    WalkUnwrapped(walk, administration.GetShortNameCollection(),
                  [&](const NMDX40::VShortName& name) { WalkName(walk, name); });
    if (administration.HasSsdsInformation()) WalkSsdsInformation(walk, administration.GetSsdsInformation());
    // WalkWrapped is for a collection that gets an enclosing element of its own, named here;
    // WalkUnwrapped is for members that stand directly in the parent.
    if (administration.HasDocumentCollection())
        WalkWrapped(walk, L"SPECIFICATION_DOCUMENTS", administration.DocumentCollection(),
                    [&](const NMDX40::VDocument& document) { WalkDocument(walk, document); });
    if (administration.HasApplicationDiagnostics()) WalkDiagnostics(walk, administration.GetApplicationDiagnostics());
    if (administration.HasBootloaderDiagnostics()) WalkDiagnostics(walk, administration.GetBootloaderDiagnostics());
    if (administration.HasLegislatedDiagnostics()) WalkDiagnostics(walk, administration.GetLegislatedDiagnostics());
    if (administration.HasTableFieldChoiceCollection())
        WalkUnwrapped(walk, administration.TableFieldChoiceCollection(), [&](const NMDX40::ITableFieldChoice& choice) {
            WalkChoiceAlternative<NMDX40::VTable>(choice.IsTable(), choice,
                                                  [&](const NMDX40::VTable& table) { WalkTable(walk, table); });
            WalkChoiceAlternative<NMDX40::VField>(choice.IsField(), choice,
                                                  [&](const NMDX40::VField& field) { WalkField(walk, field); });
        });
}

void WalkImplementationStatus(VDowngradeWalk& walk, const NMDX40::VImplementationStatus& status)
{
    // One of the five is enough to make the status worth writing, the comment included: with a
    // comment and nothing else, isWritten is true, the element is opened below and the three Has
    // tests there fail. A new kind of content must join this list, or a status holding only that
    // is treated as not written.
    const bool isWritten = status.HasMilestone() || status.HasDateDateWeekChoice() || status.HasComment() ||
                           status.HasSupplierTestStatus() || status.HasOemTestStatus();
    if (!isWritten) {
        // Nothing else to lose than its processing instructions.
        if (!status.ProcessingInstructionCollection().IsEmpty()) {
            // Opened although the status is not written, so that the instructions are handled
            // inside its element as on the written path.
            VElement element(walk, status);
            walk.InstructionsLeftOut(status);
        }
        // Reached with and without instructions; a status with neither content nor instructions
        // leaves the walk untouched.
        return;
    }
    VElement element(walk, status);
    walk.InstructionsLeftOut(status);
    if (status.HasDateDateWeekChoice()) WalkDateDateWeekChoice(walk, status.GetDateDateWeekChoice());
    if (status.HasSupplierTestStatus()) WalkTestStatus(walk, status.GetSupplierTestStatus());
    if (status.HasOemTestStatus()) WalkTestStatus(walk, status.GetOemTestStatus());
}

void WalkProcedure(VDowngradeWalk& walk, const NMDX40::VProcedure& procedure)
{
    VElement element(walk, procedure, IdIf(procedure.HasId(), procedure.GetId()), kMember);
    if (procedure.HasDepRef()) walk.References(L"DEP_REF", procedure.GetDepRef());
    walk.EnumerationValue(L"REQUIRED_FOR_SERVICE", procedure.GetRequiredForService(), 3, "ConstraintYesNo");
    walk.EnumerationValue(L"REQUIRED_FOR_EOL", procedure.GetRequiredForEol(), 3, "ConstraintYesNo");
    if (procedure.HasFileReference()) {
        const NMDX40::VFileReference& reference = procedure.GetFileReference();
        // This element ends with the block, before the steps are walked. Declared at function
        // level it would still exist around them.
        VElement referenceElement(walk, reference);
        walk.CommentAndInstructionsLeftOut(reference);
    }
    if (procedure.HasProcedureStep())
        WalkUnwrapped(walk, procedure.ProcedureStep(), [&](const NMDX40::VProcedureStep& step) {
            VElement stepElement(walk, step, IdIf(step.HasId(), step.GetId()), kMember);
        });
}

void WalkDeviation(VDowngradeWalk& walk, const NMDX40::VDeviation& deviation)
{
    VElement element(walk, deviation, IdIf(deviation.HasId(), deviation.GetId()), kMember);
    if (deviation.HasDate()) WalkDate(walk, deviation.GetDate());
    if (deviation.HasDateApproved()) WalkDateApproved(walk, deviation.GetDateApproved());
}

void WalkNote(VDowngradeWalk& walk, const NMDX40::VNote& note)
{
    VElement element(walk, note, IdIf(note.HasId(), note.GetId()), kMember);
    if (note.HasDate()) WalkDate(walk, note.GetDate());
}

void WalkDependency(VDowngradeWalk& walk, const NMDX40::VDependency& dependency)
{
    // The ID is passed straight on, without the HasId and IdIf used for deviations and notes: a
    // dependency is taken to have one.
    VElement element(walk, dependency, dependency.GetId(), kMember);
    if (dependency.HasDependencyValue())
        WalkUnwrapped(walk, dependency.DependencyValue(),
                      [&](const NMDX40::VDependencyValue& value) { WalkDependencyValue(walk, value); });
}

} // namespace NReport
} // namespace NRoMDX30Writer
