#include "writers/administration/VDependencyWriter.h"

#include "writers/administration/VDependencyValueWriter.h"

namespace NRoMDX30Writer {

void VDependencyWriter::Write(const NMDX40::VDependency& element) const
{
    WriteCommonElement(element, [&] { WriteAttribute(L"ID", element.GetId()); }, [&] { WriteBody(element); });
}

void VDependencyWriter::WriteBody(const NMDX40::VDependency& element) const
{
    WriteTextChild(L"NAME", element.GetName());
    if (element.HasDescription()) WriteTextChild(L"DESCRIPTION", element.GetDescription());
    if (element.HasDependencyValue()) {
        const VDependencyValueWriter valueWriter;
        const NMDX40::VDependencyValueCollection& values = element.DependencyValue();
        for (auto it = values.Begin(); it != values.End(); ++it) valueWriter.Write(*it);
    }
}

} // namespace NRoMDX30Writer
