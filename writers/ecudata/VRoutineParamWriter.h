#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

class VRoutineParamWriter : public VMdxElementDataWriter {
public:
    void Write(const NMDX40::VRoutineParam& param) const;
    void WriteBody(const NMDX40::VRoutineParam& param) const;

    // A request or response parameter wrapper over a set's parameters: always
    // written once reached, with the collection's comment and processing
    // instructions before the first parameter; the set itself has no element
    // and loses its own.
    void WriteParameterWrapper(const wchar_t* pWrapperName, const NMDX40::VMdxElement& set,
                               const NMDX40::VRoutineParamCollection& params) const;
};

} // namespace NRoMDX30Writer
