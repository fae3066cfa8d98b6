/*
 * Declares the writer for downloadable access, which VMemoryAccessParametersWriter calls when that
 * right is present.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDownloadableWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDownloadable& downloadable) const;
};

} // namespace NRoMDX30Writer
