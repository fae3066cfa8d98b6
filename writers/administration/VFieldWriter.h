/*
 * Declares the writer of a field, which may itself contain further fields.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VFieldWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VField& field) const;
    void WriteBody(const NMDX40::VField& field) const;
};

} // namespace NRoMDX30Writer
