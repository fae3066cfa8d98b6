#include "writers/administration/VSupplierTestStatusWriter.h"

#include "writers/administration/TestStatusElement.h"

namespace NRoMDX30Writer {

void VSupplierTestStatusWriter::Write(const NMDX40::VSupplierTestStatus& element) const { WriteTestStatusElement(element); }

void VSupplierTestStatusWriter::WriteBody(const NMDX40::VSupplierTestStatus& element) const { WriteTestStatusBody(element); }

} // namespace NRoMDX30Writer
