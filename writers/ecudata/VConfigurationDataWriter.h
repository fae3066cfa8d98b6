/*
 * Declares the writer for the configuration data of an ECU, called from VEcuDataWriter's body.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VConfigurationDataWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VConfigurationData& data) const;
    void WriteBody(const NMDX40::VConfigurationData& data) const;
};

} // namespace NRoMDX30Writer
