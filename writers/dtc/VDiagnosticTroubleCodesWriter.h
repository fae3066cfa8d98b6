#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The DTC container: the supported lists, then the DTCs themselves.
class VDiagnosticTroubleCodesWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDiagnosticTroubleCodes& codes) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDiagnosticTroubleCodes& codes) const;
};

} // namespace NRoMDX30Writer
