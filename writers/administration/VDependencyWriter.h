/*
 * Declares the writer of a dependency, split into the element and its content.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDependencyWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDependency& dependency) const;
    void WriteBody(const NMDX40::VDependency& dependency) const;
};

} // namespace NRoMDX30Writer
