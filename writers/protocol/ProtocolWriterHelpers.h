#pragma once
// Small pieces shared by the protocol writers.
#include "writers/framework/VMdxElementDataWriter.h"

#include "OrvaneSharedUtil/VContainerYAWString.h"

#include <cstddef>

namespace NRoMDX30Writer {

// One fixed-name text child per container entry, read by index from 0 upward.
inline void WriteTextChildPerEntry(const wchar_t* pName, const NOrvaneSharedUtil::VContainerYAWString& entries)
{
    const std::size_t nCount = entries.GetCount();
    for (std::size_t nIndex = 0; nIndex < nCount; ++nIndex)
        WriteTextChild(pName, entries.GetAt(nIndex).c_str());
}

// The attributes shared by the nine service-specific parameter elements.
template <class Parameters>
void WriteServiceParametersAttributes(const Parameters& parameters)
{
    if (parameters.HasId()) WriteAttribute(L"ID", parameters.GetId());
    if (parameters.HasSessionRefs()) WriteAttribute(L"SESSION_REFS", parameters.GetSessionRefs());
}

// The addressing and suppress-positive-response flags: an enumeration text
// element whose mapper text is asked for before the bound is tested.
template <class Flag>
void WriteConstraintYesNoFlag(const Flag& flag)
{
    WriteEnumObjectTextElement(
        flag,
        [&flag] {
            if (flag.HasSessionRefs()) WriteAttribute(L"SESSION_REFS", flag.GetSessionRefs());
        },
        flag.GetBaseMember(), "BaseMember");
}

} // namespace NRoMDX30Writer
