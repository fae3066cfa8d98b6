/*
 * Writes the reference to a failure type in the form VDtcFailureInfoWriter uses in place.
 */
#include "writers/dtc/VDtcFtbWriter.h"

namespace NRoMDX30Writer {

void VDtcFtbWriter::Write(const NMDX40::VDtcFtb& ftb) const
{
    WriteAttributeOnlyElement(ftb, [&ftb] { WriteAttribute(L"FAILURE_REF", ftb.GetFailureRef()); });
}

} // namespace NRoMDX30Writer
