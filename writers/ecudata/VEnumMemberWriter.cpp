/*
 * Writes one enumeration member with its value and an optional description.
 */
#include "writers/ecudata/VEnumMemberWriter.h"

namespace NRoMDX30Writer {

void VEnumMemberWriter::Write(const NMDX40::VEnumMember& member) const
{
    WriteCommonElement(
        member,
        [&member] {
            // ID and DEP_REF are independent, so a member may carry either, both or neither.
            if (member.HasId()) WriteAttribute(L"ID", member.GetId());
            if (member.HasDepRef()) WriteAttribute(L"DEP_REF", member.GetDepRef());
        },
        [this, &member] { WriteBody(member); });
}

void VEnumMemberWriter::WriteBody(const NMDX40::VEnumMember& member) const
{
    // Only the value is written for every member.
    WriteTextChild(L"ENUM_VALUE", member.GetEnumValue());
    if (member.HasDescription()) WriteTextChild(L"DESCRIPTION", member.GetDescription());
}

} // namespace NRoMDX30Writer
