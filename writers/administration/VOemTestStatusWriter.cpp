#include "writers/administration/VOemTestStatusWriter.h"

#include "writers/administration/TestStatusElement.h"

namespace NRoMDX30Writer {

void VOemTestStatusWriter::Write(const NMDX40::VOemTestStatus& element) const { WriteTestStatusElement(element); }

void VOemTestStatusWriter::WriteBody(const NMDX40::VOemTestStatus& element) const { WriteTestStatusBody(element); }

} // namespace NRoMDX30Writer
