/*
 * Declares the writer for an enumeration member, either whole or just its child elements.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VEnumMemberWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VEnumMember& member) const;
    void WriteBody(const NMDX40::VEnumMember& member) const;
};

} // namespace NRoMDX30Writer
