#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VDateApprovedWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDateApproved& element) const;
    void WriteBody(const NMDX40::VDateApproved& element) const;
};

} // namespace NRoMDX30Writer
