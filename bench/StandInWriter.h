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

NRoMDX30Writer::WriteResult StandInWrite(NMDX40::VMdx& model, const wchar_t* pPath, int layout);

} // namespace NBench
