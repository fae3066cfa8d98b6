#pragma once
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX30Writer/WriteOutcome.h"

namespace NRoMDX30Writer {

class VRoMDX30WriterImpl final : public IRoMDX30Writer {
public:
    WriteResult Write(NMDX40::VMdx& model, const wchar_t* path, int layout) override;
};

// WriteDocument's work (exported from LibraryInterface.cpp).
WriteResult WriteDocumentInto(NMDX40::VMdx& model, IByteSink& sink, int layout);

// What LastWriteOutcome answers on this thread; each Write fills it.
VWriteOutcome& ThisThreadWriteOutcome();

} // namespace NRoMDX30Writer
