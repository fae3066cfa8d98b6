/*
 * Supplies the one attribute, without a Has check, for the element that VSubFieldWriter writes.
 */
#include "writers/ecudata/VUncontrollableEnumValuesWriter.h"

namespace NRoMDX30Writer {

void VUncontrollableEnumValuesWriter::WriteAttributes(const NMDX40::VUncontrollableEnumValues& values) const
{
    WriteAttribute(L"ENUM_REFS", values.GetEnumRefs());
}

} // namespace NRoMDX30Writer
