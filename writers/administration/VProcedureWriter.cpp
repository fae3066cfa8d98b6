/*
 * Writes a procedure as one element. Write passes the attributes and the children as two
 * callbacks, and WriteBody puts the steps last, through VProcedureStepWriter.
 */
#include "writers/administration/VProcedureWriter.h"

#include "writers/administration/VProcedureStepWriter.h"

namespace NRoMDX30Writer {

void VProcedureWriter::Write(const NMDX40::VProcedure& procedure) const
{
    WriteCommonElement(procedure, [this, &procedure] { WriteAttributes(procedure); }, [this, &procedure] { WriteBody(procedure); });
}

void VProcedureWriter::WriteAttributes(const NMDX40::VProcedure& procedure) const
{
    // All three attributes are optional, and each is left off when the model does not have it.
    if (procedure.HasId()) WriteAttribute(L"ID", procedure.GetId());
    if (procedure.HasDepRef()) WriteAttribute(L"DEP_REF", procedure.GetDepRef());
    if (procedure.HasAudience()) WriteAttribute(L"AUDIENCE", procedure.GetAudience());
}

void VProcedureWriter::WriteBody(const NMDX40::VProcedure& procedure) const
{
    WriteTextChild(L"NAME", procedure.GetName());
    if (procedure.HasDescription()) WriteTextChild(L"DESCRIPTION", procedure.GetDescription());
    // Both flags go out for every procedure, as no Has check guards them.
    WriteEnumChild(L"REQUIRED_FOR_SERVICE", procedure.GetRequiredForService(), "RequiredForService");
    WriteEnumChild(L"REQUIRED_FOR_EOL", procedure.GetRequiredForEol(), "RequiredForEol");
    // The reference has two attributes and no children, so a lambda does the work of a writer.
    if (procedure.HasFileReference()) {
        // Written in place; the "xlink" prefix is declared on the root element.
        const NMDX40::VFileReference& reference = procedure.GetFileReference();
        WriteAttributeOnlyElement(reference, [&reference] {
            WriteAttribute(L"xlink:type", reference.GetXlinkType());
            WriteAttribute(L"xlink:href", reference.GetXlinkHref());
        });
    }
    // One writer serves all the steps, which follow directly with no list element around them.
    if (procedure.HasProcedureStep()) {
        const VProcedureStepWriter stepWriter;
        const NMDX40::VProcedureStepCollection& steps = procedure.ProcedureStep();
        WriteEach(steps, stepWriter);
    }
}

} // namespace NRoMDX30Writer
