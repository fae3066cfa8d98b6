/*
 * Declares the writer that VConfigurationDataWriter applies to each entry of its GCC data.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VCdidWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VCdid& cdid) const;
    void WriteBody(const NMDX40::VCdid& cdid) const;
};

} // namespace NRoMDX30Writer
