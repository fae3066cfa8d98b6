/*
 * Writes an aged count's base member as element text, without attributes.
 */
#include "writers/dtc/VAgedCountWriter.h"

namespace NRoMDX30Writer {

void VAgedCountWriter::Write(const NMDX40::VAgedCount& count) const
{
    WriteObjectTextElement(count, NoAttributes, count.GetBaseMember());
}

} // namespace NRoMDX30Writer
