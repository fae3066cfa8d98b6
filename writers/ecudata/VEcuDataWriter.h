#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VEcuDataWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VEcuData& ecuData) const;
    void WriteBody(const NMDX40::VEcuData& ecuData) const;

private:
    // The security data element's frame; its content is VSecurityDataWriter's.
    void WriteSecurityData(const NMDX40::VSecurityData& securityData) const;
};

} // namespace NRoMDX30Writer
