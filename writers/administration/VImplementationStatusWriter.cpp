#include "writers/administration/VImplementationStatusWriter.h"

#include "writers/administration/VOemTestStatusWriter.h"
#include "writers/administration/VSupplierTestStatusWriter.h"
#include "writers/administration/WriteDateDateWeekChoice.h"

namespace NRoMDX30Writer {

// Start and end tags without attributes, comment or processing instructions;
// nothing at all when the status has none of its parts.
void VImplementationStatusWriter::Write(const NMDX40::VImplementationStatus& status) const
{
    if (!status.HasMilestone() && !status.HasDateDateWeekChoice() && !status.HasComment() &&
        !status.HasSupplierTestStatus() && !status.HasOemTestStatus()) {
        LeaveOutElement(status, nullptr, NoAttributes);
        return;
    }
    WritePlainElement(status, NoAttributes, false, [this, &status] { WriteBody(status); }, ELeftOut::Instructions);
}

void VImplementationStatusWriter::WriteBody(const NMDX40::VImplementationStatus& status) const
{
    if (status.HasMilestone()) WriteTextChild(L"MILESTONE", status.GetMilestone());
    if (status.HasDateDateWeekChoice()) WriteDateDateWeekChoice(status.GetDateDateWeekChoice());
    // The model comment becomes a child element, not an XML comment.
    if (status.HasComment()) WriteTextChild(L"COMMENT", status.GetComment());
    if (status.HasSupplierTestStatus()) VSupplierTestStatusWriter().Write(status.GetSupplierTestStatus());
    if (status.HasOemTestStatus()) VOemTestStatusWriter().Write(status.GetOemTestStatus());
}

} // namespace NRoMDX30Writer
