#include "writers/protocol/VNrcWriter.h"

namespace NRoMDX30Writer {

void VNrcWriter::Write(const NMDX40::VNrc& element) const
{
    WriteObjectTextElement(
        TagOf(element),
        [&] {
            if (element.HasId()) WriteAttribute(L"ID", element.GetId());
            WriteAttribute(L"NRC_REF", element.GetNrcRef());
        },
        element.GetBaseMember());
}

} // namespace NRoMDX30Writer
