/*
 * Declares the timing parameters writer, where Write produces the whole element and WriteBody only
 * the content inside it.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VApplicationLayerTimingParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VApplicationLayerTimingParameters& timing) const;
    void WriteBody(const NMDX40::VApplicationLayerTimingParameters& timing) const;
};

} // namespace NRoMDX30Writer
