/*
 * Declares the writer for a session element; Write puts the element around what WriteBody emits.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VSessionWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VSession& session) const;
    void WriteBody(const NMDX40::VSession& session) const;
};

} // namespace NRoMDX30Writer
