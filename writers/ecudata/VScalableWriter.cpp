/*
 * Supplies the two reference attributes, both unconditional, for an element whose tags are written
 * elsewhere.
 */
#include "writers/ecudata/VScalableWriter.h"

namespace NRoMDX30Writer {

void VScalableWriter::WriteAttributes(const NMDX40::VScalable& scalable) const
{
    WriteAttribute(L"SERVICE_REFS", scalable.GetServiceRefs());
    WriteAttribute(L"SESSION_REFS", scalable.GetSessionRefs());
}

} // namespace NRoMDX30Writer
