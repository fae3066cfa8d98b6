/*
 * Writes the uploadable access right as a single element that carries only reference attributes.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VUploadableWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VUploadable& uploadable) const;
};

} // namespace NRoMDX30Writer
