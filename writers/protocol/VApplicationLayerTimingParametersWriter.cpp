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
    WriteMembers(timing.P2Max(), [&p2Writer](const auto& member) { p2Writer.Write(member); });
    const VP2StarMaxWriter p2StarWriter;
    WriteMembers(timing.P2StarMax(), [&p2StarWriter](const auto& member) { p2StarWriter.Write(member); });
    const VS3ServerTimeoutWriter s3Writer;
    WriteMembers(timing.S3ServerTimeout(), [&s3Writer](const auto& member) { s3Writer.Write(member); });
}

} // namespace NRoMDX30Writer
