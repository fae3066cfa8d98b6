#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The ECU data writer writes the security data element's tags itself; this
// writer supplies what stands between them.
class VSecurityDataWriter : public VMdxElementDataWriter {
public:
    void WriteBody(const NMDX40::VSecurityData& data) const;

private:
    // The fixed-bytes element, written here in place.
    void WriteFixedBytes(const NMDX40::VFixedBytes& fixedBytes) const;
    void WriteFixedBytesContent(const NMDX40::VFixedBytes& fixedBytes) const;
};

} // namespace NRoMDX30Writer
