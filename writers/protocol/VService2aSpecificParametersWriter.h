/*
 * Declares the service 2a parameters writer, which VServiceWriter picks as the template argument
 * of an offer.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VService2aSpecificParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VService2aSpecificParameters& parameters) const;
    void WriteBody(const NMDX40::VService2aSpecificParameters& parameters) const;
};

} // namespace NRoMDX30Writer
