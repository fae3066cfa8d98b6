/*
 * Declares the writer for a supported transmission mode; Write puts the element around what
 * WriteBody emits.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VTransmissionModeSupportedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VTransmissionModeSupported& mode) const;
    void WriteBody(const NMDX40::VTransmissionModeSupported& mode) const;
};

} // namespace NRoMDX30Writer
