/*
 * Writes one JLRVC parm number: an optional ID, the number itself, then its MSB entries through
 * VSubParmMsbWriter.
 */
#include "writers/ecudata/VJlrvcParmNumberWriter.h"

#include "writers/ecudata/VSubParmMsbWriter.h"

namespace NRoMDX30Writer {

void VJlrvcParmNumberWriter::Write(const NMDX40::VJlrvcParmNumber& number) const
{
    WriteCommonElement(
        number,
        [&number] {
            if (number.HasId()) WriteAttribute(L"ID", number.GetId());
        },
        [this, &number] { WriteBody(number); });
}

void VJlrvcParmNumberWriter::WriteBody(const NMDX40::VJlrvcParmNumber& number) const
{
    WriteUIntChild(L"NUMBER", number.GetNumber());
    const VSubParmMsbWriter msbWriter;
    // The entries stand beside NUMBER without a wrapper, so they have to come after it here.
    WriteEach(number.SubParmMsb(), msbWriter);
}

} // namespace NRoMDX30Writer
