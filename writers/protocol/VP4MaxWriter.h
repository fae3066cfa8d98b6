/*
 * Declares a writer with Write alone, since the element holds text.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VP4MaxWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VP4Max& value) const;
};

} // namespace NRoMDX30Writer
