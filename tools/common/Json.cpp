/*
 * Builds JSON by appending to a string or a stream, with no tree in between. An object's text
 * starts as "{", each member call adds a name and a value, and the closing brace is added only to
 * the result. An array writes its opening bracket on construction and a separator before each
 * entry, and it needs End called once after the last.
 */
#include "Json.h"

#include "textout/JsonString.h"

#include <ostream>
#include <sstream>

namespace NTools {

std::string JsonString(const std::string& text)
{
    // The library's report style: the escape shows where a byte was
    // replaced (a U+FFFD of the text itself stays a raw character).
    static constexpr NRoMDX30Writer::NJson::VStringStyle kStyle = {"\\ufffd", false};
    std::string json;
    NRoMDX30Writer::NJson::AppendString(json, text, kStyle);
    return json;
}

void VJsonObject::Name(const char* pName)
{
    // The text starts as "{", so a size above 1 means a member stands there already and a comma is
    // due.
    if (mJson.size() > 1) mJson += ", ";
    mJson += '"';
    mJson += pName;
    mJson += "\": ";
}

VJsonObject& VJsonObject::Text(const char* pName, const std::string& value)
{
    Name(pName);
    mJson += JsonString(value);
    return *this;
}

VJsonObject& VJsonObject::Number(const char* pName, std::uint64_t n)
{
    Name(pName);
    mJson += std::to_string(n);
    return *this;
}

VJsonObject& VJsonObject::Boolean(const char* pName, bool value)
{
    Name(pName);
    mJson += value ? "true" : "false";
    return *this;
}

VJsonObject& VJsonObject::Json(const char* pName, const std::string& json)
{
    Name(pName);
    mJson += json;
    return *this;
}

VJsonArray::VJsonArray(std::ostream& out, const char* pIndent, const char* pOuterIndent)
    : mOut(out), mpIndent(pIndent), mpOuterIndent(pOuterIndent)
{
    mOut << '[';
}

std::ostream& VJsonArray::Next()
{
    // The separator goes before an entry, not after it, because only the next call shows that the
    // previous entry was not the last.
    mOut << (mFirst ? "\n" : ",\n") << mpIndent;
    mFirst = false;
    return mOut;
}

void VJsonArray::End()
{
    if (!mFirst) mOut << '\n' << mpOuterIndent;
    mOut << ']';
}

std::string JsonArrayText(const std::vector<std::string>& entries)
{
    std::ostringstream out;
    VJsonArray array(out, "  ");
    for (const std::string& entry : entries) array.Add(entry);
    array.End();
    out << '\n';
    return out.str();
}

} // namespace NTools
