#include "writers/administration/VProcedureWriter.h"

#include "writers/administration/VProcedureStepWriter.h"

namespace NRoMDX30Writer {

void VProcedureWriter::Write(const NMDX40::VProcedure& element) const
{
    WriteCommonElement(element, [&] { WriteAttributes(element); }, [&] { WriteBody(element); });
}

void VProcedureWriter::WriteAttributes(const NMDX40::VProcedure& element) const
{
    if (element.HasId()) WriteAttribute(L"ID", element.GetId());
    if (element.HasDepRef()) WriteAttribute(L"DEP_REF", element.GetDepRef());
    if (element.HasAudience()) WriteAttribute(L"AUDIENCE", element.GetAudience());
}

void VProcedureWriter::WriteBody(const NMDX40::VProcedure& element) const
{
    const auto constraintText = [](unsigned int value) {
        return NMDX40::VEnumMapper::Instance().GetConstraintYesNoStr(value);
    };
    WriteTextChild(L"NAME", element.GetName());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    WriteEnumChild(L"REQUIRED_FOR_SERVICE", element.GetRequiredForService(), 3, constraintText,
                   L"Invalid Enum Value : 'RequiredForService' of type 'ConstraintYesNo'");
    WriteEnumChild(L"REQUIRED_FOR_EOL", element.GetRequiredForEol(), 3, constraintText,
                   L"Invalid Enum Value : 'RequiredForEol' of type 'ConstraintYesNo'");
    if (element.HasFileReference()) {
        // Written in place; the "xlink" prefix is declared on the root element.
        const NMDX40::VFileReference& reference = element.GetFileReference();
        WriteAttributeOnlyElement(TagOf(reference), [&] {
            WriteAttribute(L"xlink:type", reference.GetXlinkType());
            WriteAttribute(L"xlink:href", reference.GetXlinkHref());
        });
    }
    if (element.HasProcedureStep()) {
        const VProcedureStepWriter stepWriter;
        const NMDX40::VProcedureStepCollection& steps = element.ProcedureStep();
        for (auto it = steps.Begin(); it != steps.End(); ++it) stepWriter.Write(*it);
    }
}

} // namespace NRoMDX30Writer
