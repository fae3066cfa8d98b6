/*
 * Declares the service 2f parameters writer, which VServiceWriter picks as the template argument
 * of an offer.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VService2fSpecificParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VService2fSpecificParameters& parameters) const;
    void WriteBody(const NMDX40::VService2fSpecificParameters& parameters) const;
};

} // namespace NRoMDX30Writer
