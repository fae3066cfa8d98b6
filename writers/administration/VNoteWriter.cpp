/*
 * Writes a note with an optional ID, name and date around its number, originator and description.
 */
#include "writers/administration/VNoteWriter.h"

#include "writers/administration/VDateWriter.h"

namespace NRoMDX30Writer {

void VNoteWriter::Write(const NMDX40::VNote& note) const
{
    WriteCommonElement(
        note, [&note] { if (note.HasId()) WriteAttribute(L"ID", note.GetId()); }, [this, &note] { WriteBody(note); });
}

void VNoteWriter::WriteBody(const NMDX40::VNote& note) const
{
    // A note's number is decimal, unlike a procedure step's.
    WriteUIntChild(L"NUMBER", note.GetNumber());
    if (note.HasName()) WriteTextChild(L"NAME", note.GetName());
    if (note.HasDate()) VDateWriter().Write(note.GetDate());
    // Originator and description are written without a presence test, so a note that sets only its
    // description still passes its originator on.
    WriteTextChild(L"ORIGINATOR", note.GetOriginator());
    WriteTextChild(L"DESCRIPTION", note.GetDescription());
}

} // namespace NRoMDX30Writer
