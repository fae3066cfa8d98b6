#pragma once
// The model's enumerations and the mapper that gives their MDX texts.
#include "RoMDX40Model/RoMDX40ModelExport.h"

#include <cstddef>
#include <string>

namespace NMDX40 {

// Each enumeration holds any unsigned value; those at or above its count are
// invalid and still representable, as a model read from elsewhere may hold them.
#define MDX_ENUMERATION(Type, Name, Count, ...) enum Type : unsigned int {};
#include "RoMDX40Model/defs/Enums.def"
#undef MDX_ENUMERATION

// What the model knows of one enumeration: its name, how many values are
// valid, and their texts.
struct VEnumInfo {
    const char* pName;
    unsigned int nCount;
    const wchar_t* const* pTexts;

    // The value whose text is `text`; false when none has it.
    ROMDX40MODEL_API bool Parse(const std::wstring& text, unsigned int& value) const;
    // "YES, NO, NOT_APPLICABLE": the valid texts for messages.
    ROMDX40MODEL_API std::string ListTexts() const;
};

template <class Type>
const VEnumInfo& EnumInfoOf();
#define MDX_ENUMERATION(Type, Name, Count, ...) \
    template <> ROMDX40MODEL_API const VEnumInfo& EnumInfoOf<Type>();
#include "RoMDX40Model/defs/Enums.def"
#undef MDX_ENUMERATION

// The MDX texts of enumeration values. A value outside its enumeration gets its
// decimal digits, never an empty text.
class ROMDX40MODEL_API VEnumMapper {
public:
    static VEnumMapper& Instance();

    const wchar_t* GetMonthStr(unsigned int value) const;
    const wchar_t* GetTestStatusStr(unsigned int value) const;
    const wchar_t* GetConstraintYesNoStr(unsigned int value) const;
    const wchar_t* GetJustificationStr(unsigned int value) const;
    const wchar_t* GetDataTypeStr(VDataType value) const;
    const wchar_t* GetDidTypeStr(VDidType value) const;
    const wchar_t* GetCircuitryStr(VCircuitry value) const;
    const wchar_t* GetConstraintEndianStr(VConstraintEndian value) const;

private:
    VEnumMapper() = default;
    VEnumMapper(const VEnumMapper&) = delete;
    VEnumMapper& operator=(const VEnumMapper&) = delete;
};

} // namespace NMDX40
