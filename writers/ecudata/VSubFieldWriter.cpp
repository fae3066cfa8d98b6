/*
 * Writes a sub-field, as found in routine parameters and sequences: optional ID and DEP_REF
 * attributes, then names, bit positions, data definition, value restriction and connector pin. The
 * restriction is either numeric ranges, which go to their own writer, or uncontrollable values,
 * whose element is written here. Even a ranges object on its own may yield no element, since its
 * writer leaves out one without any range.
 */
#include "writers/ecudata/VSubFieldWriter.h"

#include "writers/ecudata/VDataDefinitionWriter.h"
#include "writers/ecudata/VNumericRangesWriter.h"
#include "writers/ecudata/VUncontrollableEnumValuesWriter.h"

namespace NRoMDX30Writer {

void VSubFieldWriter::Write(const NMDX40::VSubField& subField) const
{
    WriteCommonElement(
        subField,
        [&subField] {
            if (subField.HasId()) WriteAttribute(L"ID", subField.GetId());
            if (subField.HasDepRef()) WriteAttribute(L"DEP_REF", subField.GetDepRef());
        },
        [this, &subField] { WriteBody(subField); });
}

void VSubFieldWriter::WriteBody(const NMDX40::VSubField& subField) const
{
    if (subField.HasName()) WriteTextChild(L"NAME", subField.GetName());
    if (subField.HasShortname()) WriteTextChild(L"SHORTNAME", subField.GetShortname());
    if (subField.HasDescription()) WriteTextChild(L"DESCRIPTION", subField.GetDescription());
    // Both bit positions are passed on as they stand, without a Has check or a comparison: 0 and 7
    // give a least bit of 0 and a most bit of 7.
    WriteUIntChild(L"LEAST_SIG_BIT", subField.GetLeastSigBit());
    WriteUIntChild(L"MOST_SIG_BIT", subField.GetMostSigBit());
    if (subField.HasDataDefiniton()) VDataDefinitionWriter().Write(subField.GetDataDefinition());
    // Ranges and uncontrollable values are alternatives: with both, neither is written.
    if (subField.HasNumericRanges() && subField.HasUncontrollableEnumValues())
        ReportLoss(FindingKind::RangesAndUncontrollableValuesDropped, subField, [] {
            return "neither NUMERIC_RANGES nor UNCONTROLLABLE_ENUM_VALUES is written: the document holds one of them, "
                   "the model has both";
        });
    else if (subField.HasNumericRanges())
        VNumericRangesWriter().Write(subField.GetNumericRanges());
    else if (subField.HasUncontrollableEnumValues())
        WriteUncontrollableEnumValues(subField.GetUncontrollableEnumValues());
    // Outside the chain above, so the pin is written even when ranges and uncontrollable values
    // were both dropped.
    if (subField.HasEcuConnectorPin()) WriteTextChild(L"ECU_CONNECTOR_PIN", subField.GetEcuConnectorPin());
}

// The tags come from here and only the attribute from the other writer, which has no Write method.
void VSubFieldWriter::WriteUncontrollableEnumValues(const NMDX40::VUncontrollableEnumValues& values) const
{
    WriteAttributeOnlyElement(values, [&values] { VUncontrollableEnumValuesWriter().WriteAttributes(values); });
}

} // namespace NRoMDX30Writer
