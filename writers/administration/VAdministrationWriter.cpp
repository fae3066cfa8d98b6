#include "writers/administration/VAdministrationWriter.h"

#include "writers/administration/ChoiceAlternative.h"
#include "writers/administration/VDocumentWriter.h"
#include "writers/administration/VFieldWriter.h"
#include "writers/administration/VSsdsInformationWriter.h"
#include "writers/administration/VTableWriter.h"

namespace NRoMDX30Writer {

namespace {

// ECU and short names keep their start and end tags also for an empty name.
template <class Name>
void WriteName(const Name& name)
{
    WriteNamedTextElement(
        TagOf(name), [&] { if (name.HasDepRef()) WriteAttribute(L"DEP_REF", name.GetDepRef()); }, name.GetName());
}

template <class Diagnostics>
void WriteDiagnostics(const Diagnostics& diagnostics)
{
    WriteAttributeOnlyElement(TagOf(diagnostics), [&] { WriteAttribute(L"PLL_REFS", diagnostics.GetPllRefs()); });
}

} // namespace

void VAdministrationWriter::Write(const NMDX40::VAdministration& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VAdministrationWriter::WriteBody(const NMDX40::VAdministration& element) const
{
    const NMDX40::VEcuNameCollection& ecuNames = element.GetEcuNameCollection();
    for (auto it = ecuNames.Begin(); it != ecuNames.End(); ++it) WriteName(*it);
    const NMDX40::VShortNameCollection& shortNames = element.GetShortNameCollection();
    for (auto it = shortNames.Begin(); it != shortNames.End(); ++it) WriteName(*it);
    if (element.HasSsdsInformation()) VSsdsInformationWriter().Write(element.GetSsdsInformation());
    if (element.HasDocumentCollection()) {
        const VDocumentWriter writer;
        WriteWrapper(L"SPECIFICATION_DOCUMENTS", element.DocumentCollection(),
                     [&](const NMDX40::VDocument& document) { writer.Write(document); });
    }
    if (element.HasApplicationDiagnostics()) WriteDiagnostics(element.GetApplicationDiagnostics());
    if (element.HasBootloaderDiagnostics()) WriteDiagnostics(element.GetBootloaderDiagnostics());
    if (element.HasLegislatedDiagnostics()) WriteDiagnostics(element.GetLegislatedDiagnostics());
    if (element.HasTableFieldChoiceCollection()) {
        const VTableWriter tableWriter;
        const VFieldWriter fieldWriter;
        // A member that is both a table and a field is written as both, table first.
        const NMDX40::VTableFieldChoiceCollection& choices = element.TableFieldChoiceCollection();
        for (auto it = choices.Begin(); it != choices.End(); ++it) {
            WriteChoiceAlternative<NMDX40::VTable>((*it).IsTable(), *it, tableWriter);
            WriteChoiceAlternative<NMDX40::VField>((*it).IsField(), *it, fieldWriter);
        }
    }
}

} // namespace NRoMDX30Writer
