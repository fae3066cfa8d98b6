#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VServiceWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VService& service) const;
    void WriteBody(const NMDX40::VService& service) const;
    // The first non-empty kind of service-specific parameters, if any.
    void WriteServiceSpecificParameters(const NMDX40::VService& service) const;
};

} // namespace NRoMDX30Writer
