/*
 * Declares the writer of SSDS information, either the full element or the children inside it.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSsdsInformationWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSsdsInformation& information) const;
    void WriteBody(const NMDX40::VSsdsInformation& information) const;
};

} // namespace NRoMDX30Writer
