/*
 * Declares a writer for application layers that adds no fields to its base, so both methods are
 * const.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VApplicationLayerWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VApplicationLayer& layer) const;
    void WriteBody(const NMDX40::VApplicationLayer& layer) const;
};

} // namespace NRoMDX30Writer
