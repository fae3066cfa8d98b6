#include "writers/ecudata/VParameterTypeChoiceWriter.h"

#include "writers/ecudata/VAsciiParametersWriter.h"
#include "writers/ecudata/VBcdParametersWriter.h"
#include "writers/ecudata/VEnumMemberWriter.h"
#include "writers/ecudata/VNumericParametersWriter.h"
#include "writers/framework/VMdxElementDataWriter.h"

namespace NRoMDX30Writer {

// Every test is asked on its own, not as else-if: an object may answer to
// more than one alternative, and each that it also is gets written.
void VParameterTypeChoiceWriter::Write(const NMDX40::IParameterTypeChoice& choice) const
{
    if (choice.IsNumericParameters())
        if (const auto* pNumeric = dynamic_cast<const NMDX40::VNumericParameters*>(&choice))
            VNumericParametersWriter().Write(*pNumeric);
    if (choice.IsEnumeratedParameters())
        if (const auto* pMembers = dynamic_cast<const NMDX40::VEnumMemberCollection*>(&choice))
            WriteEnumeratedParameters(*pMembers);
    if (choice.IsAsciiParameters())
        if (const auto* pAscii = dynamic_cast<const NMDX40::VAsciiParameters*>(&choice))
            VAsciiParametersWriter().Write(*pAscii);
    if (choice.IsBcdParameters())
        if (const auto* pBcd = dynamic_cast<const NMDX40::VBcdParameters*>(&choice))
            VBcdParametersWriter().Write(*pBcd);
}

// Written also without members; the member collection's own comment and
// processing instructions are not.
void VParameterTypeChoiceWriter::WriteEnumeratedParameters(const NMDX40::VEnumMemberCollection& members) const
{
    const VEnumMemberWriter writer;
    WriteWrapper(
        L"ENUMERATED_PARAMETERS", members, [&writer](const NMDX40::VEnumMember& member) { writer.Write(member); }, false);
}

} // namespace NRoMDX30Writer
