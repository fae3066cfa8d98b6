/*
 * Declares the service 34 parameters writer, which VServiceWriter picks as the template argument
 * of an offer.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VService34SpecificParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VService34SpecificParameters& parameters) const;
    void WriteBody(const NMDX40::VService34SpecificParameters& parameters) const;
};

} // namespace NRoMDX30Writer
