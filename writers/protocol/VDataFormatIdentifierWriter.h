/*
 * Declares the data format identifier writer, which keeps no state of its own and so can be reused
 * across entries.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDataFormatIdentifierWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDataFormatIdentifier& identifier) const;
    void WriteBody(const NMDX40::VDataFormatIdentifier& identifier) const;
};

} // namespace NRoMDX30Writer
