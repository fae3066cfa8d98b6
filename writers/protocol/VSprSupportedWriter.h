/*
 * Declares a writer with a single entry point for one yes/no flag.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSprSupportedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSprSupported& flag) const;
};

} // namespace NRoMDX30Writer
