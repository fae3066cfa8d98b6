/*
 * Declares the writer of a file reference, an element made of XLink attributes.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VFileReferenceWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VFileReference& reference) const;
};

} // namespace NRoMDX30Writer
