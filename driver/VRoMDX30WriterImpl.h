#pragma once
#include <cstddef>
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX30Writer/WriteOutcome.h"

namespace NRoMDX30Writer {

class VRoMDX30WriterImpl final : public IRoMDX30Writer {
public:
    WriteResult Write(NMDX40::VMdx& model, const wchar_t* path, int layout) override;
};

// WriteDocument's work (exported from LibraryInterface.cpp).
// pCheck: the downgrade report made in the same walk, at most nMaxKept findings kept.
WriteResult WriteDocumentInto(NMDX40::VMdx& model, IByteSink& sink, int layout, VDowngradeCheck* pCheck = nullptr,
                              std::size_t nMaxKept = static_cast<std::size_t>(-1));

// What LastWriteOutcome answers on this thread; each Write fills it.
VWriteOutcome& ThisThreadWriteOutcome();

} // namespace NRoMDX30Writer
