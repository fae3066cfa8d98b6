/*
 * Writes one CDID: an optional ID, its number, then its MSB entries through VCdpMsbWriter.
 */
#include "writers/ecudata/VCdidWriter.h"

#include "writers/ecudata/VCdpMsbWriter.h"

namespace NRoMDX30Writer {

void VCdidWriter::Write(const NMDX40::VCdid& cdid) const
{
    WriteCommonElement(
        cdid,
        [&cdid] {
            if (cdid.HasId()) WriteAttribute(L"ID", cdid.GetId());
        },
        [this, &cdid] { WriteBody(cdid); });
}

void VCdidWriter::WriteBody(const NMDX40::VCdid& cdid) const
{
    WriteUIntChild(L"NUMBER", cdid.GetNumber());
    const VCdpMsbWriter msbWriter;
    // The entries follow NUMBER directly, with no wrapper element around them.
    WriteEach(cdid.CdpMsb(), msbWriter);
}

} // namespace NRoMDX30Writer
