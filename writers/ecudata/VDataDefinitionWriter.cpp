/*
 * Writes a data definition: its data type, then an optional description, parameter type choice and
 * default value. The choice is left to VParameterTypeChoiceWriter.
 */
#include "writers/ecudata/VDataDefinitionWriter.h"

#include "writers/ecudata/VParameterTypeChoiceWriter.h"

namespace NRoMDX30Writer {

void VDataDefinitionWriter::Write(const NMDX40::VDataDefinition& definition) const
{
    WriteCommonElement(
        definition,
        [&definition] {
            if (definition.HasId()) WriteAttribute(L"ID", definition.GetId());
        },
        [this, &definition] { WriteBody(definition); });
}

void VDataDefinitionWriter::WriteBody(const NMDX40::VDataDefinition& definition) const
{
    // DATA_TYPE is the one child written every time.
    WriteEnumChild(L"DATA_TYPE", definition.GetDataType(), "DataType");
    if (definition.HasDescription()) WriteTextChild(L"DESCRIPTION", definition.GetDescription());
    // The choice keeps its place between DESCRIPTION and DEFAULT_VALUE, whichever of the three are
    // present.
    if (definition.HasParameterTypeChoice())
        VParameterTypeChoiceWriter().Write(definition.GetParameterTypeChoice());
    if (definition.HasDefaultValue()) WriteTextChild(L"DEFAULT_VALUE", definition.GetDefaultValue());
}

} // namespace NRoMDX30Writer
