#include "writers/protocol/VService14SpecificParametersWriter.h"

#include "writers/protocol/ProtocolWriterHelpers.h"

#include <string>

namespace NRoMDX30Writer {

void VService14SpecificParametersWriter::Write(const NMDX40::VService14SpecificParameters& parameters) const
{
    WriteCommonElement(parameters, [&parameters] { WriteServiceParametersAttributes(parameters); }, [this, &parameters] { WriteBody(parameters); });
}

void VService14SpecificParametersWriter::WriteBody(const NMDX40::VService14SpecificParameters& parameters) const
{
    const NMDX40::VGroupOfDtcSupportedCollection& groups = parameters.GroupOfDtcSupported();
    // The entries become one text: their collection's comment has no place.
    LeaveOutCollectionHead(groups);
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
