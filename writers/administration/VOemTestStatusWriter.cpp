/*
 * Hands both the whole OEM test status and its children to the shared test status functions, so it
 * has no layout of its own.
 */
#include "writers/administration/VOemTestStatusWriter.h"

#include "writers/administration/TestStatusElement.h"

namespace NRoMDX30Writer {

void VOemTestStatusWriter::Write(const NMDX40::VOemTestStatus& status) const { WriteTestStatusElement(status); }

void VOemTestStatusWriter::WriteBody(const NMDX40::VOemTestStatus& status) const { WriteTestStatusBody(status); }

} // namespace NRoMDX30Writer
