#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The element of NMDX40::VUncontrollableEnumValues is written in place by
// VSubFieldWriter, with the attribute given here.
class VUncontrollableEnumValuesWriter : public VMdxElementDataWriter {
public:
    // Between the start tag and "/>".
    void WriteAttributes(const NMDX40::VUncontrollableEnumValues& values) const;
};

} // namespace NRoMDX30Writer
