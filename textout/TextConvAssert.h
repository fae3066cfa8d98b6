#pragma once

namespace NOrvaneUtil {
namespace NTextConv {

// Reports a broken internal invariant of the text conversion and stops the process.
[[noreturn]] void AssertionFailed(const char* pExpression, const char* pFile, int line);

} // namespace NTextConv
} // namespace NOrvaneUtil

// Always on: these guard memory the conversion writes into.
#define TEXTCONV_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : ::NOrvaneUtil::NTextConv::AssertionFailed(#expr, __FILE__, __LINE__))
