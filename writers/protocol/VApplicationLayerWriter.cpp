/*
 * Writes the application layer as a common element without attributes. Its body holds the timing
 * parameters, if the layer has them, then the wrappers for negative response codes, sessions,
 * security levels and services. Each member goes to the writer of its own type, and the order of
 * the calls is the order in the document.
 */
#include "writers/protocol/VApplicationLayerWriter.h"

#include "writers/protocol/VApplicationLayerTimingParametersWriter.h"
#include "writers/protocol/VNegativeResponseCodeWriter.h"
#include "writers/protocol/VSecurityLevelWriter.h"
#include "writers/protocol/VServiceWriter.h"
#include "writers/protocol/VSessionWriter.h"

namespace NRoMDX30Writer {

void VApplicationLayerWriter::Write(const NMDX40::VApplicationLayer& layer) const
{
    WriteCommonElement(layer, NoAttributes, [this, &layer] { WriteBody(layer); });
}

void VApplicationLayerWriter::WriteBody(const NMDX40::VApplicationLayer& layer) const
{
    // Asked first, so the timing getter is called only when the layer has such an object.
    if (layer.HasApplicationLayerTimingParameters())
        VApplicationLayerTimingParametersWriter().Write(layer.GetApplicationLayerTimingParameters());

    // The four wrappers are written always, also over empty collections.
    const VNegativeResponseCodeWriter codeWriter;
    // The lambda borrows codeWriter by reference, which holds because WriteWrapper writes the
    // members and the end tag before it returns.
    WriteWrapper(L"NEGATIVE_RESPONSE_CODES_SUPPORTED", layer.NegativeResponseCodeCollection(),
                 [&codeWriter](const NMDX40::VNegativeResponseCode& code) { codeWriter.Write(code); });
    const VSessionWriter sessionWriter;
    WriteWrapper(L"SESSIONS_SUPPORTED", layer.SessionCollection(),
                 [&sessionWriter](const NMDX40::VSession& session) { sessionWriter.Write(session); });
    const VSecurityLevelWriter levelWriter;
    WriteWrapper(L"SECURITY_LEVELS_SUPPORTED", layer.SecurityLevelCollection(),
                 [&levelWriter](const NMDX40::VSecurityLevel& level) { levelWriter.Write(level); });
    const VServiceWriter serviceWriter;
    WriteWrapper(L"SERVICES_SUPPORTED", layer.ServiceCollection(),
                 [&serviceWriter](const NMDX40::VService& service) { serviceWriter.Write(service); });
}

} // namespace NRoMDX30Writer
