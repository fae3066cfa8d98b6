#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// A DID's access parameters: an empty element when they grant nothing.
class VDidAccessParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDidAccessParameters& parameters) const;
    void WriteBody(const NMDX40::VDidAccessParameters& parameters) const;

private:
    // The controllable and scalable elements, written here in place.
    void WriteControllable(const NMDX40::VControllable& controllable) const;
    void WriteScalable(const NMDX40::VScalable& scalable) const;
};

} // namespace NRoMDX30Writer
