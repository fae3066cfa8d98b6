/*
 * Writes an ECU's configuration data as up to three wrapped lists. Write decides whether the
 * element appears at all; WriteBody then emits each list that is present, handing its entries to
 * the writer for their type.
 */
#include "writers/ecudata/VConfigurationDataWriter.h"

#include "writers/ecudata/VCdidWriter.h"
#include "writers/ecudata/VEcccParamNumberWriter.h"
#include "writers/ecudata/VJlrvcParmNumberWriter.h"

namespace NRoMDX30Writer {

// Not the common pattern: no attributes, comment or processing instructions,
// and nothing at all without one of the three families.
void VConfigurationDataWriter::Write(const NMDX40::VConfigurationData& data) const
{
    // Has to agree with the checks in WriteBody: a fourth family added only there would be dropped
    // whenever it came alone.
    if (!data.HasCdidCollection() && !data.HasEcccParamNumberCollection() && !data.HasJlrvcParmNumberCollection()) {
        LeaveOutElement(data, "it has none of GCC, ECCC and JLRVC data", NoAttributes);
        return;
    }
    WritePlainElement(data, NoAttributes, false, [this, &data] { WriteBody(data); });
}

void VConfigurationDataWriter::WriteBody(const NMDX40::VConfigurationData& data) const
{
    // The families are independent, so data with only ECCC entries yields ECCC_DATA and neither of
    // the other wrappers.
    if (data.HasCdidCollection()) {
        const VCdidWriter cdidWriter;
        WriteWrapper(L"GCC_DATA", data.CdidCollection(), [&cdidWriter](const NMDX40::VCdid& cdid) { cdidWriter.Write(cdid); });
    }
    if (data.HasEcccParamNumberCollection()) {
        const VEcccParamNumberWriter numberWriter;
        WriteWrapper(L"ECCC_DATA", data.EcccParamNumberCollection(),
                     [&numberWriter](const NMDX40::VEcccParamNumber& number) { numberWriter.Write(number); });
    }
    if (data.HasJlrvcParmNumberCollection()) {
        const VJlrvcParmNumberWriter numberWriter;
        WriteWrapper(L"JLRVC_DATA", data.JlrvcParmNumberCollection(),
                     [&numberWriter](const NMDX40::VJlrvcParmNumber& number) { numberWriter.Write(number); });
    }
}

} // namespace NRoMDX30Writer
