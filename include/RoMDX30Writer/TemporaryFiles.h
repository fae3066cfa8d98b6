#pragma once
// The temporary files Write makes beside an output before they take its
// place. A program whose worker processes write can name each one to a
// parent, which removes it should the worker be killed before it is done.
#include "RoMDX30Writer/RoMDX30WriterExport.h"

namespace NRoMDX30Writer {

// pWatch is told of each temporary file (made = true) and of the moment it is
// renamed into place or removed (made = false), in the thread that writes,
// for every Write of the process; null stops it. It must not throw, and
// should do little: it runs inside Write.
ROMDX30WRITER_API void WatchTemporaryFiles(void (*pWatch)(const char* pPath, bool made) noexcept);

} // namespace NRoMDX30Writer
