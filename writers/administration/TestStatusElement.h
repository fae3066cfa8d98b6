#pragma once
// The supplier and the OEM test status share one shape; only their model
// classes differ.
#include "writers/administration/WriteDateDateWeekChoice.h"
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

template <class TestStatus>
bool HasTestStatusContent(const TestStatus& status)
{
    return status.HasTestStatus() || status.HasMilestone() || status.HasDateDateWeekChoice() ||
           status.HasTestSwVersion() || status.HasTestSpecification() || status.HasComment();
}

// The model comment is a "COMMENT" child here, never an XML comment.
template <class TestStatus>
void WriteTestStatusBody(const TestStatus& status)
{
    if (status.HasTestStatus())
        WriteEnumChild(L"TEST_STATUS", status.GetTestStatus(), "TestStatus");
    if (status.HasMilestone()) WriteTextChild(L"MILESTONE", status.GetMilestone());
    if (status.HasDateDateWeekChoice()) WriteDateDateWeekChoice(status.GetDateDateWeekChoice());
    if (status.HasTestSwVersion()) WriteTextChild(L"TEST_SW_VERSION", status.GetTestSwVersion());
    if (status.HasTestSpecification()) WriteTextChild(L"TEST_SPECIFICATION", status.GetTestSpecification());
    if (status.HasComment()) WriteTextChild(L"COMMENT", status.GetComment());
}

// Start and end tags without attributes, comment or processing instructions;
// nothing at all when the status has no part.
template <class TestStatus>
void WriteTestStatusElement(const TestStatus& status)
{
    if (!HasTestStatusContent(status)) {
        LeaveOutElement(status, nullptr, NoAttributes);
        return;
    }
    WritePlainElement(status, NoAttributes, false, [&status] { WriteTestStatusBody(status); }, ELeftOut::Instructions);
}

} // namespace NRoMDX30Writer
