/*
 * Declares a writer with a single Write, as the flag has no separate body.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VPhysicalAddressingSupportedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VPhysicalAddressingSupported& flag) const;
};

} // namespace NRoMDX30Writer
