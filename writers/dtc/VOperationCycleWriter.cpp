#include "writers/dtc/VOperationCycleWriter.h"

namespace NRoMDX30Writer {

void VOperationCycleWriter::Write(const NMDX40::VOperationCycle& element) const
{
    WriteAttributeOnlyElement(TagOf(element), [&] { WriteAttribute(L"OP_CYCLE_REF", element.GetOpCycleRef()); });
}

} // namespace NRoMDX30Writer
