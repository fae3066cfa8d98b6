/*
 * Declares a writer with Write alone, since the element holds text.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VP2MaxWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VP2Max& value) const;
};

} // namespace NRoMDX30Writer
