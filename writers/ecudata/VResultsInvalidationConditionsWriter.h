/*
 * Writes the results invalidation conditions as a text element with a CONDITION attribute.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VResultsInvalidationConditionsWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VResultsInvalidationConditions& conditions) const;
};

} // namespace NRoMDX30Writer
