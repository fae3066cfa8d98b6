#pragma once
#include "RoMDX30Writer/RoMDX30WriterExport.h"

#include <cstdint>

namespace NMDX40 {
class VMdx;
}

namespace NRoMDX30Writer {

// What Write reports. The numbers are what hosts see.
enum WriteResult : std::int32_t {
    DocumentWritten = 9,  // the file holds the declaration, file comment and document
    FileNotOpened = 10,   // the file could not be opened; nothing was written
    FileNotWritten = 11,  // opened, but writing or closing failed; a previous file is kept
};

// The layout argument of Write.
enum LayoutMode : std::int32_t {
    LayoutCompact = 0,     // no line breaks, no indentation
    LayoutLineBreaks = 1,  // one element per line, no indentation
    LayoutIndented = 2,    // one element per line, two spaces per level
};

// Writes one MDX 3.0 document from an MDX 4.0 model. Obtain one with
// CreateRoMDX30Writer and give it back with DestroyRoMDX30Writer.
class ROMDX30WRITER_API IRoMDX30Writer {
public:
    IRoMDX30Writer();
    IRoMDX30Writer(const IRoMDX30Writer& other);
    IRoMDX30Writer& operator=(const IRoMDX30Writer& other);

    // Writes the document for `model` to the file at `path` (separators "\" or
    // "/"; missing directories are created) in the given LayoutMode. The root's
    // comment is written as the file comment and not inside the root element;
    // the model has it back when Write returns, also by an exception. Writes
    // on several threads run at the same time, each with its own engine (one
    // model per write: a model is not written by two at once).
    // A layout value outside 0-2 (-1, 3, 42) carries the layout over: it
    // repeats the valid layout the most recent Write or WriteDocument of the
    // process was given, on whatever thread; before any valid one, it is a
    // TAB per level with line breaks. The carried-over value is not stored:
    // Write(m, p, 5) after Write(m, p, 0) is compact, and stays compact after
    // any number of further 5s until a valid value comes.
    // On POSIX, where wchar_t carries Unicode and names are bytes, each byte of
    // a name that is not valid UTF-8 is passed as the code point U+DC80..U+DCFF
    // (0xDC00 + the byte) and reaches the file system as that byte again.
    // A model whose elements nest deeper than 1000 levels is not written:
    // std::length_error reaches the caller, no file is made or changed.
    // LastWriteOutcome (WriteOutcome.h) tells how much was written, or why not.
    virtual WriteResult Write(NMDX40::VMdx& model, const wchar_t* path, int layout) = 0;

protected:
    // Not virtual: a writer is released through DestroyRoMDX30Writer only.
    ~IRoMDX30Writer() = default;
};

} // namespace NRoMDX30Writer

// A new writer; it holds no state and serves any number of writes.
ROMDX30WRITER_API NRoMDX30Writer::IRoMDX30Writer* CreateRoMDX30Writer();
// Releases a writer from CreateRoMDX30Writer; null is accepted and ignored.
ROMDX30WRITER_API void DestroyRoMDX30Writer(NRoMDX30Writer::IRoMDX30Writer* pWriter);
