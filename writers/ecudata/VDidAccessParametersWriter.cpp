/*
 * Writes the access rights of a DID as child elements. Readable, writeable and periodic rights go
 * straight to their own writers, whereas the controllable and scalable elements are framed here
 * and take only their attributes or conditions from theirs.
 */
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
    // Tests the same five rights that WriteBody writes. A sixth right missing from this test would
    // be lost when it stands alone, because the element would take the empty form.
    const bool grantsNothing = !parameters.HasReadable() && !parameters.HasWriteable() && !parameters.HasPeriodic() &&
                               !parameters.HasControllable() && !parameters.HasScalable();
    WritePlainElement(parameters, NoAttributes, grantsNothing, [this, &parameters] { WriteBody(parameters); });
}

void VDidAccessParametersWriter::WriteBody(const NMDX40::VDidAccessParameters& parameters) const
{
    if (parameters.HasReadable()) VReadableWriter().Write(parameters.GetReadable());
    if (parameters.HasWriteable()) VWriteableWriter().Write(parameters.GetWriteable());
    if (parameters.HasPeriodic()) VPeriodicWriter().Write(parameters.GetPeriodic());
    // Controllables come as a collection, unlike the other rights, which are single objects.
    if (parameters.HasControllable())
        WriteMembers(parameters.Controllable(),
                     [this](const NMDX40::VControllable& controllable) { WriteControllable(controllable); });
    if (parameters.HasScalable()) WriteScalable(parameters.GetScalable());
}

// "/>" when there are no conditions; never a comment or processing instructions.
void VDidAccessParametersWriter::WriteControllable(const NMDX40::VControllable& controllable) const
{
    const VControllableWriter writer;
    // One condition is enough for the open form: with only exit conditions the third argument is
    // false and WriteBody writes EXIT_CONDITIONS.
    WritePlainElement(
        controllable, [&writer, &controllable] { writer.WriteAttributes(controllable); },
        !controllable.HasEntryConditions() && !controllable.HasExitConditions(),
        [&writer, &controllable] { writer.WriteBody(controllable); });
}

void VDidAccessParametersWriter::WriteScalable(const NMDX40::VScalable& scalable) const
{
    // VScalableWriter contributes attributes alone, so no body is passed.
    WriteAttributeOnlyElement(scalable, [&scalable] { VScalableWriter().WriteAttributes(scalable); });
}

} // namespace NRoMDX30Writer
