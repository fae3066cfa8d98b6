/*
 * Declares the writer for one possible cause, split into whole element and inner content.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VPossibleCauseWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VPossibleCause& cause) const;
    void WriteBody(const NMDX40::VPossibleCause& cause) const;
};

} // namespace NRoMDX30Writer
