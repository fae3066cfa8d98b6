/*
 * Declares the writer of the element that holds a dependency's single values and ranges.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDependencyValueWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDependencyValue& value) const;
    void WriteBody(const NMDX40::VDependencyValue& value) const;
};

} // namespace NRoMDX30Writer
