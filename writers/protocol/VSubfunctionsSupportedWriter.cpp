/*
 * Writes the supported sub-functions as one element without attributes: the optional flag first,
 * then the parameters in collection order. Each parameter goes through a local function instead of
 * a writer object, and that function reports a name or number it has to leave out.
 */
#include "writers/protocol/VSubfunctionsSupportedWriter.h"

#include "writers/protocol/VSprSupportedWriter.h"

namespace NRoMDX30Writer {

namespace {

// A sub-function parameter, written in place: no comment, no instructions, and
// its name and number only as a pair.
void WriteSubfunctionParameterInPlace(const NMDX40::VSubfunctionParameter& parameter)
{
    // Computed once because three places depend on it: the emptiness test, the body and, in
    // effect, the two loss reports.
    const bool hasNameAndNumber = parameter.HasName() && parameter.HasNumber();
    // The argument between the two callbacks says whether the element is empty, so it has to be
    // true exactly when the body callback would write nothing. A parameter with a NAME but neither
    // NUMBER nor DESCRIPTION counts as empty. A child added to the body needs its condition added
    // there too.
    WritePlainElement(
        parameter,
        [&parameter] {
            WriteAttribute(L"ID", parameter.GetId());
            if (parameter.HasParamRef()) WriteAttribute(L"PARAM_REF", parameter.GetParamRef());
            if (parameter.HasSessionRefs()) WriteAttribute(L"SESSION_REFS", parameter.GetSessionRefs());
            if (parameter.HasSecurityRefs()) WriteAttribute(L"SECURITY_REFS", parameter.GetSecurityRefs());
            // This test and the one for a lone NUMBER exclude each other, so a parameter yields at
            // most one finding; having both values or neither yields none.
            if (parameter.HasName() && !parameter.HasNumber())
                ReportLoss(FindingKind::SubfunctionNameOrNumberDropped, parameter, [&parameter] {
                    return "NAME " + QuotedText(parameter.GetName()) + " is not written without a NUMBER";
                });
            if (parameter.HasNumber() && !parameter.HasName())
                ReportLoss(FindingKind::SubfunctionNameOrNumberDropped, parameter, [&parameter] {
                    return std::string("NUMBER ") + Utf8Text(FormatHex2(parameter.GetNumber())) +
                           " is not written without a NAME";
                });
        },
        !hasNameAndNumber && !parameter.HasDescription(),
        [hasNameAndNumber, &parameter] {
            if (hasNameAndNumber) {
                WriteTextChild(L"NAME", parameter.GetName());
                WriteHex2Child(L"NUMBER", parameter.GetNumber());
            }
            if (parameter.HasDescription()) WriteTextChild(L"DESCRIPTION", parameter.GetDescription());
        });
}

} // namespace

void VSubfunctionsSupportedWriter::Write(const NMDX40::VSubfunctionsSupported& subfunctions) const
{
    WriteCommonElement(subfunctions, NoAttributes, [this, &subfunctions] { WriteBody(subfunctions); });
}

void VSubfunctionsSupportedWriter::WriteBody(const NMDX40::VSubfunctionsSupported& subfunctions) const
{
    if (subfunctions.HasSprSupported()) VSprSupportedWriter().Write(subfunctions.GetSprSupported());
    const NMDX40::VSubfunctionParameterCollection& parameters = subfunctions.SubfunctionParameter();
    WriteMembers(parameters, WriteSubfunctionParameterInPlace);
}

} // namespace NRoMDX30Writer
