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

class VWriteEngine;

// The markup engine: element writer, token writer, serializer and lexical
// markup. Each Write has one of its own, so writes on several threads run at
// the same time.
class ROMDX30WRITER_API VStreamWriter {
public:
    virtual ~VStreamWriter();

    // The engine of the Write running on the calling thread; outside a
    // Write, one the thread keeps for itself (made on first use).
    static VStreamWriter& Instance();

    // The element writer: whole simple elements in one call.
    NOrvaneUtil::NXml::VMarkupElementWriter& MEWriter();
    // The token writer: tags, attributes, text, comments, processing instructions.
    VMdxMarkupTokenWriter& MTWriter();
    // The serializer that collects the document text.
    VMdxSmartSerializer& Serializer();

private:
    friend class VWriteEngine;
    VStreamWriter();
    VStreamWriter(const VStreamWriter&) = delete;
    VStreamWriter& operator=(const VStreamWriter&) = delete;

    struct VParts;  // the four engine parts, in construction order
    VParts* mpParts;
};

} // namespace NRoMDX30Writer
