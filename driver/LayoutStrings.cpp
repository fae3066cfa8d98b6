/*
 * Turns a layout number into the indent and line-break strings of a document, keeping the last
 * known layout in a process-wide atomic, so that an unknown number's result depends on earlier
 * calls from any thread.
 */
#include "driver/LayoutStrings.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"

#include <atomic>

namespace NRoMDX30Writer {

namespace {

// The layout the last Write of the process applied; -1 before the first.
std::atomic<int> gLastApplied{-1};

} // namespace

void ApplyLayoutMode(int layout, NOrvaneUtil::NXml::VLayoutStrings& strings)
{
    if (layout == LayoutCompact || layout == LayoutLineBreaks || layout == LayoutIndented)
        gLastApplied.store(layout, std::memory_order_relaxed);
    else
        layout = gLastApplied.load(std::memory_order_relaxed);
    switch (layout) {
    case LayoutCompact:
        strings.indentUnit.clear();
        strings.lineBreak.clear();
        break;
    case LayoutLineBreaks:
        strings.indentUnit.clear();
        strings.lineBreak = L"\n";
        break;
    case LayoutIndented:
        strings.indentUnit = L"  ";
        strings.lineBreak = L"\n";
        break;
    // Reached only while gLastApplied is still -1, before a known layout has been applied.
    default:
        strings.indentUnit = L"\t";
        strings.lineBreak = L"\n";
        break;
    }
}

} // namespace NRoMDX30Writer
