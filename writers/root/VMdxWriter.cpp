/*
 * Writes the root element of an MDX document: version and schema attributes first, then the
 * top-level sections. Write hands WriteCommonElement one callback for the attributes and one that
 * runs WriteBody. Each section is written only if the model reports it as present, through a
 * writer object made on the spot, so no state passes from one section to the next except the
 * output position.
 */
#include "writers/root/VMdxWriter.h"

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

// The version this document is written in; another version text is still
// written as it stands, and reported.
bool IsMdx3Version(const wchar_t* pVersion) { return pVersion[0] == L'3' && pVersion[1] == L'.'; }

} // namespace

void VMdxWriter::Write(const NMDX40::VMdx& root) const
{
    WriteCommonElement(
        root,
        [&root] {
            WriteAttribute(L"VERSION", root.GetVersion());
            // The second character is read only after a leading '3', so an empty version is tested
            // without reading past its terminator. "3.0" passes, while "3" and "30.1" are
            // reported.
            if (!IsMdx3Version(root.GetVersion()))
                ReportLoss(FindingKind::VersionMismatch, root, [&root] {
                    return "VERSION " + QuotedText(root.GetVersion()) +
                           " is written unchanged, but an MDX 3.0 document's version starts with \"3.\"";
                });
            WriteAttribute(L"xmlns:xsi", kXmlSchemaInstanceNamespace);
            WriteAttribute(L"xmlns:xlink", kXLinkNamespace);
            // The xsi prefix must be bound in this same start tag, as it is above, or the document
            // is not namespace-well-formed.
            WriteAttribute(L"xsi:noNamespaceSchemaLocation", L"MDX-003.xsd");
        },
        [this, &root] { WriteBody(root); });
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
                     [&writer](const NMDX40::VProcedure& procedure) { writer.Write(procedure); });
    }
    if (root.HasDeviationCollection()) {
        const VDeviationWriter writer;
        WriteWrapper(
            L"DEVIATIONS", root.DeviationCollection(),
            [&writer](const NMDX40::VDeviation& deviation) { writer.Write(deviation); }, true, WriteBlankLine);
    }
    if (root.HasNoteCollection()) {
        const VNoteWriter writer;
        WriteWrapper(L"NOTES", root.NoteCollection(), [&writer](const NMDX40::VNote& note) { writer.Write(note); });
    }
    if (root.HasDependencyCollection()) {
        // The separator comes first here because the wrappers before this one add no blank line
        // after themselves.
        WriteBlankLine();
        const VDependencyWriter writer;
        WriteWrapper(L"DEPENDENCIES", root.DependencyCollection(),
                     [&writer](const NMDX40::VDependency& dependency) { writer.Write(dependency); });
    }
    // Written even when the root has no sections.
    WriteBlankLine();
}

} // namespace NRoMDX30Writer
