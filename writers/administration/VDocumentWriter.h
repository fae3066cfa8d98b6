/*
 * Declares the writer of a specification document, split into the element and its content.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDocumentWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDocument& document) const;
    void WriteBody(const NMDX40::VDocument& document) const;
};

} // namespace NRoMDX30Writer
