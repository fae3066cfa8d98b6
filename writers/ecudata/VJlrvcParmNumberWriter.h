/*
 * Declares the writer that VConfigurationDataWriter applies to each entry in its JLRVC_DATA
 * wrapper.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VJlrvcParmNumberWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VJlrvcParmNumber& number) const;
    void WriteBody(const NMDX40::VJlrvcParmNumber& number) const;
};

} // namespace NRoMDX30Writer
