/*
 * Writes a dependency with its ID, name, optional description and the value elements nested in it,
 * which go to their own writer.
 */
#include "writers/administration/VDependencyWriter.h"

#include "writers/administration/VDependencyValueWriter.h"

namespace NRoMDX30Writer {

void VDependencyWriter::Write(const NMDX40::VDependency& dependency) const
{
    // The ID is written without a presence test, unlike that of a document, field or note.
    WriteCommonElement(dependency, [&dependency] { WriteAttribute(L"ID", dependency.GetId()); }, [this, &dependency] { WriteBody(dependency); });
}

void VDependencyWriter::WriteBody(const NMDX40::VDependency& dependency) const
{
    WriteTextChild(L"NAME", dependency.GetName());
    if (dependency.HasDescription()) WriteTextChild(L"DESCRIPTION", dependency.GetDescription());
    if (dependency.HasDependencyValue()) {
        const VDependencyValueWriter valueWriter;
        // Despite its singular name, this getter yields a collection.
        const NMDX40::VDependencyValueCollection& values = dependency.DependencyValue();
        WriteEach(values, valueWriter);
    }
}

} // namespace NRoMDX30Writer
