/*
 * Declares the writer for supported sub-functions; Write puts the element around WriteBody's flag
 * and parameters.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSubfunctionsSupportedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSubfunctionsSupported& subfunctions) const;
    void WriteBody(const NMDX40::VSubfunctionsSupported& subfunctions) const;
};

} // namespace NRoMDX30Writer
