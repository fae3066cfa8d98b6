/*
 * Declares the writer of a procedure; attributes and children are separate methods because Write
 * needs them at different points of the element.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VProcedureWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VProcedure& procedure) const;
    void WriteAttributes(const NMDX40::VProcedure& procedure) const;
    void WriteBody(const NMDX40::VProcedure& procedure) const;
};

} // namespace NRoMDX30Writer
