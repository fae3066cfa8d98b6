/*
 * Declares the connector writer, with one method for the whole element and one for its children.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VConnectorWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VConnector& connector) const;
    void WriteBody(const NMDX40::VConnector& connector) const;
};

} // namespace NRoMDX30Writer
