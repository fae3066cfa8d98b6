/*
 * Passes the supplier test status to the same shared functions as the OEM one, so both take the
 * form given there.
 */
#include "writers/administration/VSupplierTestStatusWriter.h"

#include "writers/administration/TestStatusElement.h"

namespace NRoMDX30Writer {

void VSupplierTestStatusWriter::Write(const NMDX40::VSupplierTestStatus& status) const { WriteTestStatusElement(status); }

void VSupplierTestStatusWriter::WriteBody(const NMDX40::VSupplierTestStatus& status) const { WriteTestStatusBody(status); }

} // namespace NRoMDX30Writer
