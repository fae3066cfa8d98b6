/*
 * Writes the cycle reference as one attribute, matching what VDtcContinuousParametersWriter writes
 * in place.
 */
#include "writers/dtc/VOperationCycleWriter.h"

namespace NRoMDX30Writer {

void VOperationCycleWriter::Write(const NMDX40::VOperationCycle& cycle) const
{
    WriteAttributeOnlyElement(cycle, [&cycle] { WriteAttribute(L"OP_CYCLE_REF", cycle.GetOpCycleRef()); });
}

} // namespace NRoMDX30Writer
