/*
 * Declares the security level writer, which also covers the elements of both sub-functions.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSecurityLevelWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSecurityLevel& level) const;
    void WriteBody(const NMDX40::VSecurityLevel& level) const;
};

} // namespace NRoMDX30Writer
