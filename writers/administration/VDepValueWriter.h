/*
 * Declares the writer of one dependency value, a text element with attributes.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDepValueWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDepValue& value) const;
};

} // namespace NRoMDX30Writer
