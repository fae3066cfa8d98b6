/*
 * Builds a finding's JSON entry by chaining its kind, severity, path and message onto the object
 * that PlacedJson starts from the place.
 */
#include "FindingJson.h"

#include "ReportJson.h"

#include "RoMDX30Writer/DowngradeReport.h"

namespace NTools {

std::string FindingJson(const NRoMDX30Writer::VFinding& finding, const VDiagnostic& where, const char* pSeverity)
{
    return PlacedJson(where)
        .Text("kind", NRoMDX30Writer::FindingKindName(finding.kind))
        .Text("severity", pSeverity)
        .Text("path", finding.path)
        .Text("message", finding.message)
        .Result();
}

} // namespace NTools
