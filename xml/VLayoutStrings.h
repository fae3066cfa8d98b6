#pragma once
#include <string>

namespace NOrvaneUtil {
namespace NXml {

// The layout strings of one document, read by the token writer at every use
// and by the root writer between the top-level sections. LineBreak and
// IndentUnit are set for each Write from its layout; the other two never change.
struct VLayoutStrings {
    std::wstring lineBreak = L"\n";                // LineBreak
    std::wstring indentUnit = L"\t";               // IndentUnit
    const std::wstring attributeSeparator = L" ";  // AttributeSeparator
    const std::wstring entityKeyword = L"ENTITY";  // EntityKeyword
};

} // namespace NXml
} // namespace NOrvaneUtil
