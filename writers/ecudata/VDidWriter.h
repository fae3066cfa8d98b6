/*
 * Declares the writer that VEcuDataWriter applies to each DID in DATA_IDENTIFIERS.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDidWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDid& did) const;
    void WriteBody(const NMDX40::VDid& did) const;
};

} // namespace NRoMDX30Writer
