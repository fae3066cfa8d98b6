/*
 * Declares the writer of an OEM test status, as a whole element or as its children.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VOemTestStatusWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VOemTestStatus& status) const;
    void WriteBody(const NMDX40::VOemTestStatus& status) const;
};

} // namespace NRoMDX30Writer
