// The exported interface and factory functions, in a unit of their own so that
// only they are exported from the Windows DLL.
#define ROMDX30WRITER_DEFINING_EXPORTS
#include "driver/VRoMDX30WriterImpl.h"
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/TemporaryFiles.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX30Writer/WriteOutcome.h"

namespace NRoMDX30Writer {

IRoMDX30Writer::IRoMDX30Writer() = default;
IRoMDX30Writer::IRoMDX30Writer(const IRoMDX30Writer&) = default;
// Copies nothing: the assigned object keeps whatever state it had.
IRoMDX30Writer& IRoMDX30Writer::operator=(const IRoMDX30Writer&) { return *this; }

VWriteOutcome LastWriteOutcome() { return ThisThreadWriteOutcome(); }

WriteResult WriteDocument(NMDX40::VMdx& model, IByteSink& sink, int layout)
{
    return WriteDocumentInto(model, sink, layout);
}

WriteResult WriteDocument(NMDX40::VMdx& model, IByteSink& sink, int layout, VDowngradeCheck& check,
                          std::size_t nMaxKept)
{
    // The check is passed by address and selects nothing else here; the shorter overload leaves
    // both arguments to their defaults.
    return WriteDocumentInto(model, sink, layout, &check, nMaxKept);
}

void WatchTemporaryFiles(void (*pWatch)(const char* pPath, bool made) noexcept) { NOs::WatchTemporaryFiles(pWatch); }

} // namespace NRoMDX30Writer

// The caller owns the writer and gives it back through DestroyRoMDX30Writer, so that new and
// delete run in the same library.
NRoMDX30Writer::IRoMDX30Writer* CreateRoMDX30Writer() { return new NRoMDX30Writer::VRoMDX30WriterImpl; }

void DestroyRoMDX30Writer(NRoMDX30Writer::IRoMDX30Writer* pWriter)
{
    // The cast is not checked at run time, so pWriter must come from CreateRoMDX30Writer. Null is
    // allowed and does nothing.
    delete static_cast<NRoMDX30Writer::VRoMDX30WriterImpl*>(pWriter);
}
