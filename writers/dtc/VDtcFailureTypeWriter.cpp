/*
 * Writes one supported failure type as an element with an ID, a number and a description, none of
 * them optional.
 */
#include "writers/dtc/VDtcFailureTypeWriter.h"

namespace NRoMDX30Writer {

void VDtcFailureTypeWriter::Write(const NMDX40::VDtcFailureType& failureType) const
{
    WriteCommonElement(
        failureType, [&failureType] { WriteAttribute(L"ID", failureType.GetId()); }, [this, &failureType] { WriteBody(failureType); });
}

void VDtcFailureTypeWriter::WriteBody(const NMDX40::VDtcFailureType& failureType) const
{
    // Hexadecimal with at least two digits, so 5 gives 05.
    WriteHex2Child(L"NUMBER", failureType.GetNumber());
    WriteTextChild(L"DESCRIPTION", failureType.GetDescription());
}

} // namespace NRoMDX30Writer
