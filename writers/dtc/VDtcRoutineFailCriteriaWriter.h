#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// A routine's fail criterion: a text element with its routine references.
class VDtcRoutineFailCriteriaWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VDtcRoutineFailCriteria& criteria) const;
};

} // namespace NRoMDX30Writer
