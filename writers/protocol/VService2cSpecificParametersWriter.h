/*
 * Declares the service 2c parameters writer, which VServiceWriter picks as the template argument
 * of an offer.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VService2cSpecificParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VService2cSpecificParameters& parameters) const;
    void WriteBody(const NMDX40::VService2cSpecificParameters& parameters) const;
};

} // namespace NRoMDX30Writer
