/*
 * Writes a text element with optional ID and DEP_REF attributes.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSubParmMsbWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSubParmMsb& msb) const;
};

} // namespace NRoMDX30Writer
