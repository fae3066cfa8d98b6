/*
 * Writes the administration part of the model as one element whose children follow a fixed order:
 * names, SSDS information, documents, diagnostics, then tables and fields. Write opens the element
 * and passes WriteBody as the callback that fills it. Larger children go to their own writers,
 * while names and diagnostics are written by the local templates here.
 */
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
    // DEP_REF appears only when the model holds one; the name itself is the element's text.
    WriteNamedTextElement(
        name, [&name] { if (name.HasDepRef()) WriteAttribute(L"DEP_REF", name.GetDepRef()); }, name.GetName());
}

// Serves the three diagnostics classes, which need nothing but GetPllRefs; the attribute is
// written without a presence test.
template <class Diagnostics>
void WriteDiagnostics(const Diagnostics& diagnostics)
{
    WriteAttributeOnlyElement(diagnostics, [&diagnostics] { WriteAttribute(L"PLL_REFS", diagnostics.GetPllRefs()); });
}

} // namespace

void VAdministrationWriter::Write(const NMDX40::VAdministration& administration) const
{
    WriteCommonElement(administration, NoAttributes, [this, &administration] { WriteBody(administration); });
}

void VAdministrationWriter::WriteBody(const NMDX40::VAdministration& administration) const
{
    const NMDX40::VEcuNameCollection& ecuNames = administration.GetEcuNameCollection();
    // The template argument picks the instance to pass as callback. Both name collections are
    // fetched without a Has test, unlike the optional parts below.
    WriteMembers(ecuNames, WriteName<NMDX40::VEcuName>);
    const NMDX40::VShortNameCollection& shortNames = administration.GetShortNameCollection();
    WriteMembers(shortNames, WriteName<NMDX40::VShortName>);
    if (administration.HasSsdsInformation()) VSsdsInformationWriter().Write(administration.GetSsdsInformation());
    if (administration.HasDocumentCollection()) {
        const VDocumentWriter writer;
        // Documents get a wrapper element around them, and the Has test keeps that wrapper out
        // when the model has no document collection.
        WriteWrapper(L"SPECIFICATION_DOCUMENTS", administration.DocumentCollection(),
                     [&writer](const NMDX40::VDocument& document) { writer.Write(document); });
    }
    if (administration.HasApplicationDiagnostics()) WriteDiagnostics(administration.GetApplicationDiagnostics());
    if (administration.HasBootloaderDiagnostics()) WriteDiagnostics(administration.GetBootloaderDiagnostics());
    if (administration.HasLegislatedDiagnostics()) WriteDiagnostics(administration.GetLegislatedDiagnostics());
    if (administration.HasTableFieldChoiceCollection()) {
        const VTableWriter tableWriter;
        const VFieldWriter fieldWriter;
        // A member that is both a table and a field is written as both, table first.
        const NMDX40::VTableFieldChoiceCollection& choices = administration.TableFieldChoiceCollection();
        // One table writer and one field writer serve the whole mixed collection, which gets no
        // wrapper element.
        WriteMembers(choices, [&tableWriter, &fieldWriter](const NMDX40::ITableFieldChoice& choice) {
            WriteChoiceAlternative<NMDX40::VTable>(choice.IsTable(), choice, tableWriter);
            WriteChoiceAlternative<NMDX40::VField>(choice.IsField(), choice, fieldWriter);
        });
    }
}

} // namespace NRoMDX30Writer
