#include "writers/ecudata/VDidAccessParametersWriter.h"

#include "writers/ecudata/VControllableWriter.h"
#include "writers/ecudata/VPeriodicWriter.h"
#include "writers/ecudata/VReadableWriter.h"
#include "writers/ecudata/VScalableWriter.h"
#include "writers/ecudata/VWriteableWriter.h"

namespace NRoMDX30Writer {

// Unlike the common pattern, no comment or processing instructions; and an
// empty element, not nothing, when no access right is given.
void VDidAccessParametersWriter::Write(const NMDX40::VDidAccessParameters& parameters) const
{
    const wchar_t* pTag = TagOf(parameters);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    if (!parameters.HasReadable() && !parameters.HasWriteable() && !parameters.HasPeriodic() &&
        !parameters.HasControllable() && !parameters.HasScalable()) {
        tokens.EndEmptyElement(0);
        return;
    }
    tokens.CloseStartTag(0);
    WriteBody(parameters);
    tokens.EndElement(pTag, 0);
}

void VDidAccessParametersWriter::WriteBody(const NMDX40::VDidAccessParameters& parameters) const
{
    if (parameters.HasReadable()) VReadableWriter().Write(parameters.GetReadable());
    if (parameters.HasWriteable()) VWriteableWriter().Write(parameters.GetWriteable());
    if (parameters.HasPeriodic()) VPeriodicWriter().Write(parameters.GetPeriodic());
    if (parameters.HasControllable())
        for (auto it = parameters.Controllable().Begin(); it != parameters.Controllable().End(); ++it)
            WriteControllable(*it);
    if (parameters.HasScalable()) WriteScalable(parameters.GetScalable());
}

// "/>" when there are no conditions; never a comment or processing instructions.
void VDidAccessParametersWriter::WriteControllable(const NMDX40::VControllable& controllable) const
{
    const wchar_t* pTag = TagOf(controllable);
    const VControllableWriter writer;
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    writer.WriteAttributes(controllable);
    if (!controllable.HasEntryConditions() && !controllable.HasExitConditions()) {
        tokens.EndEmptyElement(0);
        return;
    }
    tokens.CloseStartTag(0);
    writer.WriteBody(controllable);
    tokens.EndElement(pTag, 0);
}

void VDidAccessParametersWriter::WriteScalable(const NMDX40::VScalable& scalable) const
{
    WriteAttributeOnlyElement(TagOf(scalable), [&scalable] { VScalableWriter().WriteAttributes(scalable); });
}

} // namespace NRoMDX30Writer
