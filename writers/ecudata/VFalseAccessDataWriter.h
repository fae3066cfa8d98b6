/*
 * Declares the writer for false-access data, keeping the element frame and its children in
 * separate calls.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VFalseAccessDataWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VFalseAccessData& data) const;
    void WriteBody(const NMDX40::VFalseAccessData& data) const;
};

} // namespace NRoMDX30Writer
