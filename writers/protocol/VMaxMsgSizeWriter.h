/*
 * Declares a writer with Write alone, since the element holds text.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VMaxMsgSizeWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VMaxMsgSize& size) const;
};

} // namespace NRoMDX30Writer
