#include "writers/administration/VImplementationStatusWriter.h"

#include "writers/administration/VOemTestStatusWriter.h"
#include "writers/administration/VSupplierTestStatusWriter.h"
#include "writers/administration/WriteDateDateWeekChoice.h"

namespace NRoMDX30Writer {

// Start and end tags without attributes, comment or processing instructions;
// nothing at all when the status has none of its parts.
void VImplementationStatusWriter::Write(const NMDX40::VImplementationStatus& element) const
{
    if (!element.HasMilestone() && !element.HasDateDateWeekChoice() && !element.HasComment() &&
        !element.HasSupplierTestStatus() && !element.HasOemTestStatus())
        return;
    const wchar_t* pTag = TagOf(element);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    tokens.CloseStartTag(0);
    WriteBody(element);
    tokens.EndElement(pTag, 0);
}

void VImplementationStatusWriter::WriteBody(const NMDX40::VImplementationStatus& element) const
{
    if (element.HasMilestone()) WriteTextChild(L"MILESTONE", element.GetMilestone());
    if (element.HasDateDateWeekChoice()) WriteDateDateWeekChoice(element.GetDateDateWeekChoice());
    // The model comment becomes a child element, not an XML comment.
    if (element.HasComment()) WriteTextChild(L"COMMENT", element.GetComment());
    if (element.HasSupplierTestStatus()) VSupplierTestStatusWriter().Write(element.GetSupplierTestStatus());
    if (element.HasOemTestStatus()) VOemTestStatusWriter().Write(element.GetOemTestStatus());
}

} // namespace NRoMDX30Writer
