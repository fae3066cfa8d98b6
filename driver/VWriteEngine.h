#pragma once
#include "RoMDX30Writer/VStreamWriter.h"

namespace NRoMDX30Writer {

// The engine of one Write (or report) for as long as this lives: taken from
// the engines the process has made and that no write holds (or made anew),
// it is what VStreamWriter::Instance() returns on this thread meanwhile, and
// goes back afterwards, so a next write finds its buffers grown already.
class VWriteEngine {
public:
    VWriteEngine();
    ~VWriteEngine();
    VWriteEngine(const VWriteEngine&) = delete;
    VWriteEngine& operator=(const VWriteEngine&) = delete;

    VStreamWriter& Engine() { return *mpEngine; }

private:
    VStreamWriter* mpEngine;
    VStreamWriter* mpPrevious;
};

} // namespace NRoMDX30Writer
