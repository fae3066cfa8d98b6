#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The test-run criteria: a text element with optional references.
class VTestRunCriteriaWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VTestRunCriteria& criteria) const;
};

} // namespace NRoMDX30Writer
