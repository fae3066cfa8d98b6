#pragma once
#include "RoMDX30Writer/RoMDX30WriterExport.h"

namespace NOrvaneUtil {
namespace NXml {
class VMarkupElementWriter;
}
} // namespace NOrvaneUtil
class VMdxMarkupTokenWriter;
class VMdxSmartSerializer;

namespace NRoMDX30Writer {

// The process-wide markup engine: element writer, token writer, serializer and
// lexical markup, created on first use and destroyed at unload.
class ROMDX30WRITER_API VStreamWriter {
public:
    virtual ~VStreamWriter();

    // The one instance (created thread-safely on first call).
    static VStreamWriter& Instance();

    // The element writer: whole simple elements in one call.
    NOrvaneUtil::NXml::VMarkupElementWriter& MEWriter();
    // The token writer: tags, attributes, text, comments, processing instructions.
    VMdxMarkupTokenWriter& MTWriter();
    // The serializer that collects the document text.
    VMdxSmartSerializer& Serializer();

private:
    VStreamWriter();
    VStreamWriter(const VStreamWriter&) = delete;
    VStreamWriter& operator=(const VStreamWriter&) = delete;

    struct VParts;  // the four engine parts, in construction order
    VParts* mpParts;
};

} // namespace NRoMDX30Writer
