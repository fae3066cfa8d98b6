/*
 * Declares the writer of legislated diagnostics, an element that holds just a PLL_REFS attribute.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VLegislatedDiagnosticsWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VLegislatedDiagnostics& diagnostics) const;
};

} // namespace NRoMDX30Writer
