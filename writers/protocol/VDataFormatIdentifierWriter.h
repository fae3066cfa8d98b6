#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDataFormatIdentifierWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDataFormatIdentifier& element) const;
    void WriteBody(const NMDX40::VDataFormatIdentifier& element) const;
};

} // namespace NRoMDX30Writer
