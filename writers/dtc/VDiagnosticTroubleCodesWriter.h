#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDiagnosticTroubleCodesWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDiagnosticTroubleCodes& element) const;
};

} // namespace NRoMDX30Writer
