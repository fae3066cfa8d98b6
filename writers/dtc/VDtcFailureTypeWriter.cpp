#include "writers/dtc/VDtcFailureTypeWriter.h"

namespace NRoMDX30Writer {

void VDtcFailureTypeWriter::Write(const NMDX40::VDtcFailureType& element) const
{
    WriteCommonElement(
        element, [&] { WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VDtcFailureTypeWriter::WriteBody(const NMDX40::VDtcFailureType& element) const
{
    WriteHex2Child(L"NUMBER", element.GetNumber());
    WriteTextChild(L"DESCRIPTION", element.GetDescription());
}

} // namespace NRoMDX30Writer
