/*
 * Declares the writer of an approval date, split into the element and its content.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDateApprovedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDateApproved& date) const;
    void WriteBody(const NMDX40::VDateApproved& date) const;
};

} // namespace NRoMDX30Writer
