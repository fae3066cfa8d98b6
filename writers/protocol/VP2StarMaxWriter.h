/*
 * Declares a writer with Write alone, since the element holds text.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VP2StarMaxWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VP2StarMax& value) const;
};

} // namespace NRoMDX30Writer
