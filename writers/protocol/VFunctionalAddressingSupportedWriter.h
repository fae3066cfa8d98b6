/*
 * Declares a writer with a single Write, as the flag has no separate body.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VFunctionalAddressingSupportedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VFunctionalAddressingSupported& flag) const;
};

} // namespace NRoMDX30Writer
