/*
 * Declares the text-element writer for the entries of the ECCC_DATA wrapper.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VEcccParamNumberWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VEcccParamNumber& number) const;
};

} // namespace NRoMDX30Writer
