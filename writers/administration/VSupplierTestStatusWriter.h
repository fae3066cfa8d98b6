/*
 * Declares the writer of a supplier test status, with the same two methods as the OEM writer.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSupplierTestStatusWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSupplierTestStatus& status) const;
    void WriteBody(const NMDX40::VSupplierTestStatus& status) const;
};

} // namespace NRoMDX30Writer
