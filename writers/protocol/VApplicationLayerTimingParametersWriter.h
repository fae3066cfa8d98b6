#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VApplicationLayerTimingParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VApplicationLayerTimingParameters& element) const;
    void WriteBody(const NMDX40::VApplicationLayerTimingParameters& element) const;
};

} // namespace NRoMDX30Writer
