/*
 * Declares the writer of a year and week date, split into element and content.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDateWeekWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDateWeek& week) const;
    void WriteBody(const NMDX40::VDateWeek& week) const;
};

} // namespace NRoMDX30Writer
