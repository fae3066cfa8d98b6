/*
 * Declares the writer of bootloader diagnostics, an element that holds just a PLL_REFS attribute.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VBootloaderDiagnosticsWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VBootloaderDiagnostics& diagnostics) const;
};

} // namespace NRoMDX30Writer
