#include "writers/protocol/VService14SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

#include <string>

namespace NRoMDX30Writer {

void VService14SpecificParametersWriter::Write(const NMDX40::VService14SpecificParameters& element) const
{
    WriteCommonElement(element, [&] { WriteServiceParametersAttributes(element); }, [&] { WriteBody(element); });
}

void VService14SpecificParametersWriter::WriteBody(const NMDX40::VService14SpecificParameters& element) const
{
    const NMDX40::VGroupOfDtcSupportedCollection& groups = element.GroupOfDtcSupported();
    if (groups.IsEmpty()) return;
    // Entries are joined as they are: an empty one still gets its separating space.
    std::wstring joined;
    for (auto it = groups.Begin(); it != groups.End(); ++it) {
        if (it != groups.Begin()) joined += L' ';
        joined += *it;
    }
    WriteTextChild(L"GROUP_OF_DTC_SUPPORTED", joined.c_str());
}

} // namespace NRoMDX30Writer
