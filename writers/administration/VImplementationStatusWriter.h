/*
 * Declares the writer of an implementation status, which can enclose supplier and OEM test
 * statuses.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VImplementationStatusWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VImplementationStatus& status) const;
    void WriteBody(const NMDX40::VImplementationStatus& status) const;
};

} // namespace NRoMDX30Writer
