#pragma once
#include <string>

namespace NRoMDX30Writer {

// The four process-wide layout strings read by the token writer and the root
// writer. LineBreak and IndentUnit change with ApplyLayoutMode; the other two never.
extern std::wstring LineBreak;           // initially LF
extern std::wstring IndentUnit;          // initially TAB
extern const std::wstring AttributeSeparator;  // one space
extern const std::wstring EntityKeyword;       // "ENTITY"

// Sets IndentUnit and LineBreak for a LayoutMode; any other value leaves both
// as they are.
void ApplyLayoutMode(int layout);

} // namespace NRoMDX30Writer
