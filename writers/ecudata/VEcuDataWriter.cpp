/*
 * Writes the ECU data element by walking its sections in a fixed order: DIDs, trouble codes,
 * routines, memory areas, configuration data and security data. Sections are delegated to their
 * own writers, and the DID, routine and memory area collections are enclosed in named wrapper
 * elements. The security section differs in that its frame is written here and only its content is
 * delegated.
 */
#include "writers/ecudata/VEcuDataWriter.h"

#include "writers/dtc/VDiagnosticTroubleCodesWriter.h"
#include "writers/ecudata/VConfigurationDataWriter.h"
#include "writers/ecudata/VDidWriter.h"
#include "writers/ecudata/VMemoryAreaWriter.h"
#include "writers/ecudata/VRoutineWriter.h"
#include "writers/ecudata/VSecurityDataWriter.h"

namespace NRoMDX30Writer {

void VEcuDataWriter::Write(const NMDX40::VEcuData& ecuData) const
{
    WriteCommonElement(ecuData, NoAttributes, [this, &ecuData] { WriteBody(ecuData); });
}

void VEcuDataWriter::WriteBody(const NMDX40::VEcuData& ecuData) const
{
    {
        const VDidWriter writer;
        // This wrapper and the one for routines are requested without a Has check, unlike
        // MEMORY_AREAS below.
        WriteWrapper(L"DATA_IDENTIFIERS", ecuData.DidCollection(), [&writer](const NMDX40::VDid& did) { writer.Write(did); });
    }
    // The DTCs stand between the DIDs and the routines.
    if (ecuData.HasDiagnosticTroubleCodes())
        VDiagnosticTroubleCodesWriter().Write(ecuData.GetDiagnosticTroubleCodes());
    {
        const VRoutineWriter writer;
        WriteWrapper(L"ROUTINE_IDENTIFIERS", ecuData.RoutineCollection(),
                     [&writer](const NMDX40::VRoutine& routine) { writer.Write(routine); });
    }
    if (ecuData.HasMemoryAreaCollection()) {
        const VMemoryAreaWriter writer;
        WriteWrapper(L"MEMORY_AREAS", ecuData.MemoryAreaCollection(),
                     [&writer](const NMDX40::VMemoryArea& area) { writer.Write(area); });
    }
    if (ecuData.HasConfigurationData()) VConfigurationDataWriter().Write(ecuData.GetConfigurationData());
    if (ecuData.HasSecurityData()) WriteSecurityData(ecuData.GetSecurityData());
}

// Not the common pattern: no comment or processing instructions, and "/>"
// when there is nothing to hold.
void VEcuDataWriter::WriteSecurityData(const NMDX40::VSecurityData& securityData) const
{
    // The third argument selects the empty form: with false access data but no fixed bytes it is
    // false, so the content is written.
    WritePlainElement(securityData, NoAttributes, !securityData.HasFixedBytes() && !securityData.HasFalseAccessData(),
                      [&securityData] { VSecurityDataWriter().WriteBody(securityData); });
}

} // namespace NRoMDX30Writer
