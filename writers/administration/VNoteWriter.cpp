#include "writers/administration/VNoteWriter.h"

#include "writers/administration/VDateWriter.h"

namespace NRoMDX30Writer {

void VNoteWriter::Write(const NMDX40::VNote& element) const
{
    WriteCommonElement(
        element, [&] { if (element.HasId()) WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VNoteWriter::WriteBody(const NMDX40::VNote& element) const
{
    // A note's number is decimal, unlike a procedure step's.
    WriteUIntChild(L"NUMBER", element.GetNumber());
    if (element.HasName()) WriteTextChild(L"NAME", element.GetName());
    if (element.HasDate()) VDateWriter().Write(element.GetDate());
    WriteTextChild(L"ORIGINATOR", element.GetOriginator());
    WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
