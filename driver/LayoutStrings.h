#pragma once
#include "xml/VLayoutStrings.h"

namespace NRoMDX30Writer {

// Sets the layout strings of one Write for a LayoutMode. Any other value
// repeats the layout the last Write of the process applied (a TAB per level
// and LF before the first), as when the strings were the process's own.
void ApplyLayoutMode(int layout, NOrvaneUtil::NXml::VLayoutStrings& strings);

} // namespace NRoMDX30Writer
