#include "writers/protocol/VSubfunctionsSupportedWriter.h"

#include "writers/protocol/VSprSupportedWriter.h"

namespace NRoMDX30Writer {

namespace {

// A sub-function parameter, written in place: no comment, no instructions, and
// its name and number only as a pair.
void WriteSubfunctionParameterInPlace(const NMDX40::VSubfunctionParameter& parameter)
{
    const wchar_t* pTag = TagOf(parameter);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    WriteAttribute(L"ID", parameter.GetId());
    if (parameter.HasParamRef()) WriteAttribute(L"PARAM_REF", parameter.GetParamRef());
    if (parameter.HasSessionRefs()) WriteAttribute(L"SESSION_REFS", parameter.GetSessionRefs());
    if (parameter.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", parameter.GetSecurityRefs());
    const bool hasNameAndNumber = parameter.HasName() && parameter.HasNumber();
    if (!hasNameAndNumber && !parameter.HasDescription()) {
        tokens.EndEmptyElement(0);
        return;
    }
    tokens.CloseStartTag(0);
    if (hasNameAndNumber) {
        WriteTextChild(L"NAME", parameter.GetName());
        WriteHex2Child(L"NUMBER", parameter.GetNumber());
    }
    if (parameter.HasDescription()) WriteTextChild(L"DESCRIPTION", parameter.GetDescription());
    tokens.EndElement(pTag, 0);
}

} // namespace

void VSubfunctionsSupportedWriter::Write(const NMDX40::VSubfunctionsSupported& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VSubfunctionsSupportedWriter::WriteBody(const NMDX40::VSubfunctionsSupported& element) const
{
    if (element.HasSprSupported()) VSprSupportedWriter().Write(element.GetSprSupported());
    const NMDX40::VSubfunctionParameterCollection& parameters = element.SubfunctionParameter();
    for (auto it = parameters.Begin(); it != parameters.End(); ++it) WriteSubfunctionParameterInPlace(*it);
}

} // namespace NRoMDX30Writer
