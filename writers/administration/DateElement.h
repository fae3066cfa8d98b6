#pragma once
// A date and an approval date share one body; only their model classes differ.
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

template <class Date>
void WriteDateBody(const Date& date)
{
    WriteTextChild(L"YEAR", date.GetYear());
    WriteEnumChild(L"MONTH", date.GetMonth(), "Month");
    WriteTextChild(L"DAY", date.GetDay());
}

} // namespace NRoMDX30Writer
