#define ROMDX30WRITER_DEFINING_EXPORTS
#include "RoMDX30Writer/VStreamWriter.h"

#include "textout/VMdxSmartSerializer.h"
#include "xml/VMarkupElementWriter.h"
#include "xml/VMdxMarkupTokenWriter.h"
#include "xml/VMdxXMLLexicalMarkup.h"

namespace NRoMDX30Writer {

// Members are bound by pointer before the members pointed to are built; none
// uses another while being constructed. Destroyed in reverse order.
struct VStreamWriter::VParts {
    VParts() : elementWriter(&tokenWriter), tokenWriter(&lexicalMarkup, &serializer) {}

    NOrvaneUtil::NXml::VMarkupElementWriter elementWriter;
    VMdxMarkupTokenWriter tokenWriter;
    VMdxSmartSerializer serializer;
    VMdxXMLLexicalMarkup lexicalMarkup;
};

VStreamWriter::VStreamWriter() : mpParts(new VParts) {}

VStreamWriter::~VStreamWriter() { delete mpParts; }

VStreamWriter& VStreamWriter::Instance()
{
    // Created on first use; the language makes this thread-safe.
    static VStreamWriter instance;
    return instance;
}

NOrvaneUtil::NXml::VMarkupElementWriter& VStreamWriter::MEWriter() { return mpParts->elementWriter; }
VMdxMarkupTokenWriter& VStreamWriter::MTWriter() { return mpParts->tokenWriter; }
VMdxSmartSerializer& VStreamWriter::Serializer() { return mpParts->serializer; }

} // namespace NRoMDX30Writer
