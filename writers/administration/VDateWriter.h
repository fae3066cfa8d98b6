/*
 * Declares the writer of an ordinary date, split into element and content.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDateWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDate& date) const;
    void WriteBody(const NMDX40::VDate& date) const;
};

} // namespace NRoMDX30Writer
