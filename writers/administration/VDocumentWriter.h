#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDocumentWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDocument& element) const;
    void WriteBody(const NMDX40::VDocument& element) const;
};

} // namespace NRoMDX30Writer
