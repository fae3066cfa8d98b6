/*
 * Declares the service 3d parameters writer, which VServiceWriter picks as the template argument
 * of an offer.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VService3dSpecificParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VService3dSpecificParameters& parameters) const;
    void WriteBody(const NMDX40::VService3dSpecificParameters& parameters) const;
};

} // namespace NRoMDX30Writer
