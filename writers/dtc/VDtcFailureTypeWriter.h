/*
 * Declares the writer for one entry of the supported failure types, whole or children alone.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcFailureTypeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcFailureType& failureType) const;
    void WriteBody(const NMDX40::VDtcFailureType& failureType) const;
};

} // namespace NRoMDX30Writer
