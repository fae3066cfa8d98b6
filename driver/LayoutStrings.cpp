/*
 * Defines the layout strings and switches two of them by mode; the change lasts until another call
 * overwrites it.
 */
#include "driver/LayoutStrings.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"

namespace NRoMDX30Writer {

std::wstring LineBreak = L"\n";
std::wstring IndentUnit = L"\t";
const std::wstring AttributeSeparator = L" ";
const std::wstring EntityKeyword = L"ENTITY";

void ApplyLayoutMode(int layout)
{
    switch (layout) {
    case LayoutCompact:
        IndentUnit.clear();
        LineBreak.clear();
        break;
    case LayoutLineBreaks:
        IndentUnit.clear();
        // Set again because an earlier compact call may have emptied it.
        LineBreak = L"\n";
        break;
    case LayoutIndented:
        // Two spaces, not the initial tab, which no mode brings back.
        IndentUnit = L"  ";
        LineBreak = L"\n";
        break;
    default:
        break;
    }
}

} // namespace NRoMDX30Writer
