/*
 * Declares the writer for a control range, as a full element or limits only.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VControlRangeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VControlRange& range) const;
    void WriteBody(const NMDX40::VControlRange& range) const;
};

} // namespace NRoMDX30Writer
