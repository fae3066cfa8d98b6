/*
 * Writes the access rights of a memory area, one child per right that is granted. Write first
 * settles whether the element exists, and WriteBody then passes each present right to its writer.
 */
#include "writers/ecudata/VMemoryAccessParametersWriter.h"

#include "writers/ecudata/VDownloadableWriter.h"
#include "writers/ecudata/VReadableWriter.h"
#include "writers/ecudata/VUploadableWriter.h"
#include "writers/ecudata/VWriteableWriter.h"

namespace NRoMDX30Writer {

// Unlike a DID's access parameters, these leave nothing when they grant no
// access; they never carry a comment or processing instructions.
void VMemoryAccessParametersWriter::Write(const NMDX40::VMemoryAccessParameters& parameters) const
{
    // Mirrors the four checks in WriteBody; a right missing from this test would vanish whenever
    // it was the only one granted.
    if (!parameters.HasReadable() && !parameters.HasWriteable() && !parameters.HasDownloadable() &&
        !parameters.HasUploadable()) {
        LeaveOutElement(parameters, "it grants no readable, writeable, downloadable or uploadable access", NoAttributes);
        return;
    }
    // At least one right is present by now, so the empty form is never requested.
    WritePlainElement(parameters, NoAttributes, false, [this, &parameters] { WriteBody(parameters); });
}

void VMemoryAccessParametersWriter::WriteBody(const NMDX40::VMemoryAccessParameters& parameters) const
{
    if (parameters.HasReadable()) VReadableWriter().Write(parameters.GetReadable());
    if (parameters.HasWriteable()) VWriteableWriter().Write(parameters.GetWriteable());
    if (parameters.HasDownloadable()) VDownloadableWriter().Write(parameters.GetDownloadable());
    if (parameters.HasUploadable()) VUploadableWriter().Write(parameters.GetUploadable());
}

} // namespace NRoMDX30Writer
