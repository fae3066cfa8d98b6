/*
 * Declares the writer of a DTC's failure information; Write joins the attributes and the body,
 * which can also be called apart.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDtcFailureInfoWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcFailureInfo& failureInfo) const;
    void WriteBody(const NMDX40::VDtcFailureInfo& failureInfo) const;
    void WriteAttributes(const NMDX40::VDtcFailureInfo& failureInfo) const;
};

} // namespace NRoMDX30Writer
