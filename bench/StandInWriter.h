#pragma once
// A stand-in for the section writers while they are being built: it walks the
// generated model and writes a document of the same shape through the same
// engine calls the writers make (common element pattern, simple children,
// wrappers, enumeration children, object text elements), then goes through
// the same driver steps as Write. It measures the engine, the framework and
// the driver on a realistic mix; the real Write is measured as soon as the
// writers produce output.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"

namespace NBench {

// Where the time of one write went, in seconds: walking the model into wide
// text, converting it to UTF-8, and the output file (line ends, write, close,
// rename; the conversion's share taken out).
struct VPhases {
    double walk = 0;
    double convert = 0;
    double output = 0;
};

// With pPhases, the conversion runs once more on its own to be timed: the
// total time of such a run is not the time of a write.
NRoMDX30Writer::WriteResult StandInWrite(NMDX40::VMdx& model, const wchar_t* pPath, int layout,
                                         VPhases* pPhases = nullptr);

} // namespace NBench
