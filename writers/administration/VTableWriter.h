/*
 * Declares the writer of a table, whose body holds the name and the fields.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VTableWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VTable& table) const;
    void WriteBody(const NMDX40::VTable& table) const;
};

} // namespace NRoMDX30Writer
