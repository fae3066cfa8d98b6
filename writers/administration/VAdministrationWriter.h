/*
 * Declares the writer of the administration element, with the element and its content as separate
 * steps.
 */
#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VAdministrationWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VAdministration& administration) const;
    void WriteBody(const NMDX40::VAdministration& administration) const;
};

} // namespace NRoMDX30Writer
