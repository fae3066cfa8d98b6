#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The failure information of a DTC.
class VDtcFailureInfoWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDtcFailureInfo& failureInfo) const;
    // The children, after the start tag, comment and processing instructions.
    void WriteBody(const NMDX40::VDtcFailureInfo& failureInfo) const;
    // ID, DEP_REF and AUDIENCE, between the start tag and its close.
    void WriteAttributes(const NMDX40::VDtcFailureInfo& failureInfo) const;
};

} // namespace NRoMDX30Writer
