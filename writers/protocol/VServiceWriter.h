#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VServiceWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VService& element) const;
    void WriteBody(const NMDX40::VService& element) const;
    // The first non-empty kind of service-specific parameters, if any.
    void WriteServiceSpecificParameters(const NMDX40::VService& element) const;
};

} // namespace NRoMDX30Writer
