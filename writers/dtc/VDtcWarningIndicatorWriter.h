/*
 * Declares the writer for the supported indicators in the container, not those requested by a
 * DTC's failure.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcWarningIndicatorWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcWarningIndicator& indicator) const;
    void WriteBody(const NMDX40::VDtcWarningIndicator& indicator) const;
};

} // namespace NRoMDX30Writer
