#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VReadableWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VReadable& element) const;
};

} // namespace NRoMDX30Writer
