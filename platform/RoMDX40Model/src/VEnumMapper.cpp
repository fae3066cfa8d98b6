/*
 * Maps enumeration values to their wide texts and back. The macro turns each entry of Enums.def
 * into an EnumInfoOf specialisation holding a static table in which a value is the index of its
 * text. Parse and ListTexts walk that table, and the mapper's getters index it through TextOf,
 * which falls back to decimal digits for values outside it.
 */
#include "RoMDX40Model/VMdxEnums.h"

#include <array>
#include <string>

namespace NMDX40 {

// Has to be defined before Enums.def is included. The order of the texts is the numbering of the
// values; the static_assert catches a wrong count, not a wrong order.
#define MDX_ENUMERATION(Type, Name, Count, ...)                                    \
    template <>                                                                    \
    const VEnumInfo& EnumInfoOf<Type>()                                            \
    {                                                                              \
        static const wchar_t* const kTexts[] = {__VA_ARGS__};                      \
        static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == Count, "one text per value"); \
        static const VEnumInfo info{Name, Count, kTexts};                          \
        return info;                                                               \
    }
#include "RoMDX40Model/defs/Enums.def"
#undef MDX_ENUMERATION

// Compares exactly, case and white space included. On false, value is left untouched.
bool VEnumInfo::Parse(const std::wstring& text, unsigned int& value) const
{
    for (unsigned int i = 0; i < nCount; ++i) {
        if (text == pTexts[i]) {
            value = i;
            return true;
        }
    }
    return false;
}

std::string VEnumInfo::ListTexts() const
{
    std::string list;
    for (unsigned int i = 0; i < nCount; ++i) {
        if (i) list += ", ";
        // Narrows unit by unit, which keeps a text intact only if it is ASCII.
        for (const wchar_t* p = pTexts[i]; *p; ++p) list += static_cast<char>(*p);
    }
    return list;
}

namespace {

// Texts of values outside an enumeration: their decimal digits, in a small
// ring so that a caller may hold a few at once.
const wchar_t* DigitsOf(unsigned int value)
{
    // Per thread, so no locking is needed. A returned pointer holds until the same thread has
    // asked for eight more such texts, when its slot is overwritten.
    thread_local std::array<std::wstring, 8> ring;
    thread_local std::size_t next = 0;
    std::wstring& slot = ring[next++ % ring.size()];
    slot = std::to_wstring(value);
    return slot.c_str();
}

// With nCount 3, value 2 gives pTexts[2] and value 3 gives "3", so the result is never null for a
// value out of range.
template <class Type>
const wchar_t* TextOf(unsigned int value)
{
    const VEnumInfo& info = EnumInfoOf<Type>();
    return value < info.nCount ? info.pTexts[value] : DigitsOf(value);
}

} // namespace

VEnumMapper& VEnumMapper::Instance()
{
    static VEnumMapper instance;
    return instance;
}

const wchar_t* VEnumMapper::GetMonthStr(unsigned int value) const { return TextOf<VMonth>(value); }
const wchar_t* VEnumMapper::GetTestStatusStr(unsigned int value) const { return TextOf<VTestStatus>(value); }
const wchar_t* VEnumMapper::GetConstraintYesNoStr(unsigned int value) const { return TextOf<VConstraintYesNo>(value); }
const wchar_t* VEnumMapper::GetJustificationStr(unsigned int value) const { return TextOf<VJustification>(value); }
const wchar_t* VEnumMapper::GetDataTypeStr(VDataType value) const { return TextOf<VDataType>(value); }
const wchar_t* VEnumMapper::GetDidTypeStr(VDidType value) const { return TextOf<VDidType>(value); }
const wchar_t* VEnumMapper::GetCircuitryStr(VCircuitry value) const { return TextOf<VCircuitry>(value); }
const wchar_t* VEnumMapper::GetConstraintEndianStr(VConstraintEndian value) const { return TextOf<VConstraintEndian>(value); }

} // namespace NMDX40
