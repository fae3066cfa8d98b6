#pragma once
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// The DIDs of a snapshot.
// Its parent writes the element in place; this writer gives the same form.
class VDidsSupportedBySnapshotWriter : public VMdxElementDataWriter {
public:
    // The whole element.
    void Write(const NMDX40::VDidsSupportedBySnapshot& dids) const;
};

} // namespace NRoMDX30Writer
