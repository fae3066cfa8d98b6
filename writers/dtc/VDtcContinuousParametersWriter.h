/*
 * Declares the writer of the continuous monitoring parameters, which VDtcFailureInfoWriter calls
 * when a failure has them.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcContinuousParametersWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcContinuousParameters& continuous) const;
    void WriteBody(const NMDX40::VDtcContinuousParameters& continuous) const;
};

} // namespace NRoMDX30Writer
