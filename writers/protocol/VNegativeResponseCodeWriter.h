/*
 * Declares the writer for a full negative response code, as opposed to a reference to one.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VNegativeResponseCodeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VNegativeResponseCode& code) const;
    void WriteBody(const NMDX40::VNegativeResponseCode& code) const;
};

} // namespace NRoMDX30Writer
