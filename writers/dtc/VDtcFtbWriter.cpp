#include "writers/dtc/VDtcFtbWriter.h"

namespace NRoMDX30Writer {

void VDtcFtbWriter::Write(const NMDX40::VDtcFtb& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"FAILURE_REF", element.GetFailureRef()); });
}

} // namespace NRoMDX30Writer
