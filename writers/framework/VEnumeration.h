#pragma once
// One description per enumeration, for every writer that writes one and for
// the report: the bound and the type name come from the model's enumeration
// table, the text from the model's mapper.
#include "RoMDX40Model/MdxModel.h"

namespace NRoMDX30Writer {

// VEnumeration<Enum>::kBound (values 0 to kBound-1 are valid), ::kTypeName
// (for the log line and the report) and ::Text(value) (the mapper's text).
template <class Enum>
struct VEnumeration;

#define MDX_ENUMERATION(Type, Name, Count, ...)                                \
    template <>                                                                \
    struct VEnumeration<NMDX40::Type> {                                        \
        static constexpr unsigned int kBound = Count;                          \
        static constexpr const char* kTypeName = Name;                         \
        static const wchar_t* Text(NMDX40::Type value);                        \
    };
#include "RoMDX40Model/defs/Enums.def"
#undef MDX_ENUMERATION

#define ROMDX_ENUM_TEXT(Type, Getter)                                                             \
    inline const wchar_t* VEnumeration<NMDX40::Type>::Text(NMDX40::Type value)                    \
    {                                                                                             \
        return NMDX40::VEnumMapper::Instance().Getter(value);                                     \
    }
ROMDX_ENUM_TEXT(VConstraintYesNo, GetConstraintYesNoStr)
ROMDX_ENUM_TEXT(VMonth, GetMonthStr)
ROMDX_ENUM_TEXT(VTestStatus, GetTestStatusStr)
ROMDX_ENUM_TEXT(VJustification, GetJustificationStr)
ROMDX_ENUM_TEXT(VCircuitry, GetCircuitryStr)
ROMDX_ENUM_TEXT(VDidType, GetDidTypeStr)
ROMDX_ENUM_TEXT(VDataType, GetDataTypeStr)
ROMDX_ENUM_TEXT(VConstraintEndian, GetConstraintEndianStr)
#undef ROMDX_ENUM_TEXT

} // namespace NRoMDX30Writer
