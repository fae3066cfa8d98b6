#pragma once
// The document of a model into any byte sink: memory, a host's own stream,
// a socket. The same bytes Write puts in a file.
#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"

#include <cstddef>

namespace NRoMDX30Writer {

// Where WriteDocument puts the document, piece by piece as it is made (a
// piece is at most a few MiB). Write returns false to refuse the rest.
class IByteSink {
public:
    virtual bool Write(const char* pBytes, std::size_t nBytes) = 0;

protected:
    ~IByteSink() = default;
};

// Writes the document for `model` into `sink` in the given LayoutMode:
// exactly the bytes Write puts in a file (the XML declaration, the root's
// comment as the file comment, the document; UTF-8 with CR LF line ends),
// streamed while the model is walked. DocumentWritten (9) when all of it
// went out, FileNotWritten (11) when the sink refused (the walk still ends,
// nothing more is offered to the sink). The root's comment is lent as by
// Write; exceptions of the model or of memory reach the caller as there.
// LastWriteOutcome tells the elements and bytes written.
ROMDX30WRITER_API WriteResult WriteDocument(NMDX40::VMdx& model, IByteSink& sink, int layout);

// The same, and in the same walk of the model what CheckDowngrade(model,
// nMaxKept) gives: the findings of the downgrade report (of the model
// without its root comment, which the document carries at its head).
ROMDX30WRITER_API WriteResult WriteDocument(NMDX40::VMdx& model, IByteSink& sink, int layout, VDowngradeCheck& check,
                                            std::size_t nMaxKept);

} // namespace NRoMDX30Writer
