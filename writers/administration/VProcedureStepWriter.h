/*
 * Declares the writer that VProcedureWriter runs over the steps of a procedure, one element each.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VProcedureStepWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VProcedureStep& step) const;
    void WriteBody(const NMDX40::VProcedureStep& step) const;
};

} // namespace NRoMDX30Writer
