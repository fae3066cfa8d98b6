/*
 * Declares the writer of application diagnostics, an element that holds just a PLL_REFS attribute.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VApplicationDiagnosticsWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VApplicationDiagnostics& diagnostics) const;
};

} // namespace NRoMDX30Writer
