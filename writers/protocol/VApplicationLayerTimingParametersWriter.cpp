/*
 * Writes the timing parameters as a common element without attributes, whose body lists the P2Max,
 * P2StarMax and S3ServerTimeout members in that order.
 */
#include "writers/protocol/VApplicationLayerTimingParametersWriter.h"

#include "writers/protocol/VP2MaxWriter.h"
#include "writers/protocol/VP2StarMaxWriter.h"
#include "writers/protocol/VS3ServerTimeoutWriter.h"

namespace NRoMDX30Writer {

void VApplicationLayerTimingParametersWriter::Write(const NMDX40::VApplicationLayerTimingParameters& timing) const
{
    WriteCommonElement(timing, NoAttributes, [this, &timing] { WriteBody(timing); });
}

void VApplicationLayerTimingParametersWriter::WriteBody(const NMDX40::VApplicationLayerTimingParameters& timing) const
{
    const VP2MaxWriter p2Writer;
    // WriteEach adds no wrapper, so the members stand directly in the timing element and an empty
    // collection leaves no markup.
    WriteEach(timing.P2Max(), p2Writer);
    const VP2StarMaxWriter p2StarWriter;
    WriteEach(timing.P2StarMax(), p2StarWriter);
    const VS3ServerTimeoutWriter s3Writer;
    WriteEach(timing.S3ServerTimeout(), s3Writer);
}

} // namespace NRoMDX30Writer
