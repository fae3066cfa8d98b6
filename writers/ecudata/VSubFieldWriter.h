#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSubFieldWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSubField& subField) const;
    void WriteBody(const NMDX40::VSubField& subField) const;

private:
    // The uncontrollable enumeration values, written here in place.
    void WriteUncontrollableEnumValues(const NMDX40::VUncontrollableEnumValues& values) const;
};

} // namespace NRoMDX30Writer
