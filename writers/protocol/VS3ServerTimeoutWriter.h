/*
 * Declares the timeout writer, with Write alone because the element holds text.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VS3ServerTimeoutWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VS3ServerTimeout& value) const;
};

} // namespace NRoMDX30Writer
