#include "writers/protocol/VApplicationLayerTimingParametersWriter.h"

#include "writers/protocol/VP2MaxWriter.h"
#include "writers/protocol/VP2StarMaxWriter.h"
#include "writers/protocol/VS3ServerTimeoutWriter.h"

namespace NRoMDX30Writer {

void VApplicationLayerTimingParametersWriter::Write(const NMDX40::VApplicationLayerTimingParameters& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VApplicationLayerTimingParametersWriter::WriteBody(const NMDX40::VApplicationLayerTimingParameters& element) const
{
    const VP2MaxWriter p2Writer;
    for (auto it = element.P2Max().Begin(); it != element.P2Max().End(); ++it) p2Writer.Write(*it);
    const VP2StarMaxWriter p2StarWriter;
    for (auto it = element.P2StarMax().Begin(); it != element.P2StarMax().End(); ++it) p2StarWriter.Write(*it);
    const VS3ServerTimeoutWriter s3Writer;
    for (auto it = element.S3ServerTimeout().Begin(); it != element.S3ServerTimeout().End(); ++it)
        s3Writer.Write(*it);
}

} // namespace NRoMDX30Writer
