#pragma once
// The JSON the tools write, in one place: strings escaped as the library's
// report escapes them, objects on one line with their members in the order
// given, arrays of such entries one a line.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace NTools {

// A JSON string literal, quotes included: always valid UTF-8 (a byte that is
// no part of a UTF-8 character becomes the escape \ufffd) and free of control
// characters (DEL and U+0080..U+009F escaped too).
std::string JsonString(const std::string& text);

// {"a": 1, "b": "x"}: members are added in order, each once.
class VJsonObject {
public:
    VJsonObject& Text(const char* pName, const std::string& value);
    VJsonObject& Number(const char* pName, std::uint64_t n);
    VJsonObject& Boolean(const char* pName, bool value);
    // A value that is JSON already (an object, an array, null).
    VJsonObject& Json(const char* pName, const std::string& json);
    std::string Result() const { return mJson + "}"; }

private:
    void Name(const char* pName);
    std::string mJson = "{";
};

// An array whose entries stand one a line, each after `pIndent`, as they come
// (so a long one need not be held whole): "[\n  a,\n  b\n]"; an empty one
// "[]". The closing bracket of a full one stands after `pOuterIndent`.
class VJsonArray {
public:
    VJsonArray(std::ostream& out, const char* pIndent, const char* pOuterIndent = "");
    void Add(const std::string& entry) { Next() << entry; }
    // The stream, where the next entry is to be written.
    std::ostream& Next();
    // Closes the array (no line end after it).
    void End();

private:
    std::ostream& mOut;
    const char* mpIndent;
    const char* mpOuterIndent;
    bool mFirst = true;
};

// The whole array of `entries` as VJsonArray writes it, with a line end.
std::string JsonArrayText(const std::vector<std::string>& entries);

} // namespace NTools
