/*
 * Declares the writer for a data definition, with its children reachable separately through
 * WriteBody.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDataDefinitionWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDataDefinition& definition) const;
    void WriteBody(const NMDX40::VDataDefinition& definition) const;
};

} // namespace NRoMDX30Writer
