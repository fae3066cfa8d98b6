/*
 * Declares the writer of a dependency range, an element with a minimum and a maximum.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDepRangeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDepRange& range) const;
    void WriteBody(const NMDX40::VDepRange& range) const;
};

} // namespace NRoMDX30Writer
