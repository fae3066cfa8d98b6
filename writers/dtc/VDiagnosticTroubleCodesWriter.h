/*
 * Declares the writer of the trouble code container, with its supported lists and its DTCs in one
 * body.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDiagnosticTroubleCodesWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDiagnosticTroubleCodes& codes) const;
    void WriteBody(const NMDX40::VDiagnosticTroubleCodes& codes) const;
};

} // namespace NRoMDX30Writer
