#include "writers/root/VMdxWriter.h"

#include "driver/LayoutStrings.h"
#include "textout/VMdxSmartSerializer.h"
#include "writers/administration/VAdministrationWriter.h"
#include "writers/administration/VDependencyWriter.h"
#include "writers/administration/VDeviationWriter.h"
#include "writers/administration/VNoteWriter.h"
#include "writers/administration/VProcedureWriter.h"
#include "writers/ecudata/VEcuDataWriter.h"
#include "writers/protocol/VProtocolWriter.h"

namespace NRoMDX30Writer {

namespace {

const wchar_t kXmlSchemaInstanceNamespace[] = L"http://www.w3.org/2001/XMLSchema-instance";
const wchar_t kXLinkNamespace[] = L"http://www.w3.org/1999/xlink";

// A blank line between sections goes straight to the serializer: no
// indentation, and the token writer's line-break state stays as it is.
void WriteBlankLine() { VStreamWriter::Instance().Serializer().WriteString(LineBreak.c_str()); }

} // namespace

void VMdxWriter::Write(const NMDX40::VMdx& root) const
{
    WriteCommonElement(
        root,
        [&] {
            WriteAttribute(L"VERSION", root.GetVersion());
            WriteAttribute(L"xmlns:xsi", kXmlSchemaInstanceNamespace);
            WriteAttribute(L"xmlns:xlink", kXLinkNamespace);
            WriteAttribute(L"xsi:noNamespaceSchemaLocation", L"MDX-003.xsd");
        },
        [&] { WriteBody(root); });
}

void VMdxWriter::WriteBody(const NMDX40::VMdx& root) const
{
    if (root.HasAdministration()) {
        VAdministrationWriter().Write(root.GetAdministration());
        WriteBlankLine();
    }
    if (root.HasProtocol()) {
        VProtocolWriter().Write(root.GetProtocol());
        WriteBlankLine();
    }
    if (root.HasEcuData()) {
        VEcuDataWriter().Write(root.GetEcuData());
        WriteBlankLine();
    }
    if (root.HasProcedureCollection()) {
        const VProcedureWriter writer;
        WriteWrapper(L"SPECIAL_PROCEDURES", root.ProcedureCollection(),
                     [&](const NMDX40::VProcedure& procedure) { writer.Write(procedure); });
    }
    if (root.HasDeviationCollection()) {
        const VDeviationWriter writer;
        NOrvaneUtil::NXml::VLazyMarkupElement wrapper(&TokenWriter(), L"DEVIATIONS", 0, 0);
        wrapper.EnsureOpen();
        const NMDX40::VDeviationCollection& deviations = root.DeviationCollection();
        WriteElementComment(deviations);
        WriteProcessingInstructions(deviations);
        for (auto it = deviations.Begin(); it != deviations.End(); ++it) {
            wrapper.EnsureOpen();
            writer.Write(*it);
        }
        WriteBlankLine();
    }
    if (root.HasNoteCollection()) {
        const VNoteWriter writer;
        WriteWrapper(L"NOTES", root.NoteCollection(), [&](const NMDX40::VNote& note) { writer.Write(note); });
    }
    if (root.HasDependencyCollection()) {
        WriteBlankLine();
        const VDependencyWriter writer;
        WriteWrapper(L"DEPENDENCIES", root.DependencyCollection(),
                     [&](const NMDX40::VDependency& dependency) { writer.Write(dependency); });
    }
    WriteBlankLine();
}

} // namespace NRoMDX30Writer
