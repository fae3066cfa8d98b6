// JSON strings of the reports: every control character gets an escape, in
// both forms the programs write (the report's lower-case hex digits, the
// model dump's upper-case ones).
#include "textout/JsonString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using NRoMDX30Writer::NJson::AppendString;
using NRoMDX30Writer::NJson::VStringStyle;

const VStringStyle kLower = {"\\ufffd", false};
const VStringStyle kUpper = {"\xEF\xBF\xBD", true};

std::string Json(const std::string& text, const VStringStyle& style)
{
    std::string json;
    AppendString(json, text, style);
    return json;
}

// The escape of one control character as JSON has it.
std::string EscapeOf(unsigned char byte, bool upper)
{
    if (byte == '\t') return "\\t";
    if (byte == '\n') return "\\n";
    if (byte == '\r') return "\\r";
    const char* pDigits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    return std::string("\\u00") + pDigits[byte >> 4] + pDigits[byte & 15];
}

// Each of 0x00..0x1F alone between two letters, then all of them in one text:
// raw, any of them would end a report's line or drive the terminal it is shown on.
TEST(JsonString, EveryControlCharacterIsEscaped)
{
    for (const bool upper : {false, true}) {
        SCOPED_TRACE(upper ? "upper-case digits" : "lower-case digits");
        const VStringStyle& style = upper ? kUpper : kLower;
        std::string all;
        std::string allEscaped;
        for (int code = 0x00; code <= 0x1F; ++code) {
            const unsigned char byte = static_cast<unsigned char>(code);
            const std::string escape = EscapeOf(byte, upper);
            EXPECT_EQ("\"a" + escape + "b\"", Json(std::string("a") + static_cast<char>(byte) + "b", style))
                << "byte " << code;
            all += static_cast<char>(byte);
            allEscaped += escape;
        }
        EXPECT_EQ("\"" + allEscaped + "\"", Json(all, style));
        // The first printable character and those on either side of the controls stay as they are.
        EXPECT_EQ("\" ~\"", Json(" ~", style));
    }
}

} // namespace
