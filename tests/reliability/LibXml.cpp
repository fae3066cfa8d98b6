/*
 * Runs libxml2 over a file or a byte string and gathers what it reports into a document plus a
 * list of error lines. Both public parse functions pass a small read callback to one template,
 * which installs the error collector, runs the callback on a new parser context and takes the
 * collector off again.
 */
#include "reliability/LibXml.h"

#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>

namespace NTest {

namespace {

#if LIBXML_VERSION >= 21200
using VErrorPointer = const xmlError*;
#else
using VErrorPointer = xmlError*;
#endif

void CollectError(void* pContext, VErrorPointer pError)
{
    // Warnings are dropped, so a document that only draws warnings still counts as Ok.
    if (pError->level < XML_ERR_ERROR) return;
    // libxml2 uses this code for colons in entity and notation names too, so the message text has
    // to decide.
    if (pError->domain == XML_FROM_NAMESPACE && pError->code == XML_NS_ERR_COLON && pError->message &&
        std::string(pError->message).find("PI names") != std::string::npos)
        return;
    std::string message = pError->message ? pError->message : "(no message)";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    static_cast<std::vector<std::string>*>(pContext)->push_back(std::to_string(pError->line) + ": " + message);
}

template <class Read>
VParsedXml Parse(Read read)
{
    static const bool initialised = (xmlInitParser(), true);
    (void)initialised;
    VParsedXml parsed;
    // The collector writes into this local's vector, so it must be taken off before the function
    // returns.
    xmlSetStructuredErrorFunc(&parsed.errors, CollectError);
    xmlParserCtxt* pContext = xmlNewParserCtxt();
    if (pContext) {
        // The document outlives the context: xmlFreeParserCtxt does not free it, the unique_ptr
        // does.
        parsed.pDoc.reset(read(pContext, XML_PARSE_NONET | XML_PARSE_HUGE));
        // A backstop, so that a failure without any report still makes Ok() false.
        if (!pContext->wellFormed && parsed.errors.empty()) parsed.errors.push_back("not well-formed");
        xmlFreeParserCtxt(pContext);
    } else {
        parsed.errors.push_back("no parser context");
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!parsed.pDoc && parsed.errors.empty()) parsed.errors.push_back("no document");
    return parsed;
}

} // namespace

std::string VParsedXml::ErrorText() const
{
    std::string text;
    for (const std::string& error : errors) text += error + "\n";
    return text;
}

VParsedXml ParseXmlFile(const std::string& path)
{
    return Parse([&](xmlParserCtxt* pContext, int options) {
        return xmlCtxtReadFile(pContext, path.c_str(), nullptr, options);
    });
}

VParsedXml ParseXmlMemory(const std::string& bytes)
{
    return Parse([&](xmlParserCtxt* pContext, int options) {
        return xmlCtxtReadMemory(pContext, bytes.data(), static_cast<int>(bytes.size()), "memory.xml", nullptr, options);
    });
}

std::string QualifiedName(const xmlNode* pNode)
{
    std::string name = pNode->name ? reinterpret_cast<const char*>(pNode->name) : "";
    if (pNode->ns && pNode->ns->prefix) return reinterpret_cast<const char*>(pNode->ns->prefix) + (":" + name);
    return name;
}

std::string QualifiedName(const xmlAttr* pAttribute)
{
    std::string name = reinterpret_cast<const char*>(pAttribute->name);
    if (pAttribute->ns && pAttribute->ns->prefix) return reinterpret_cast<const char*>(pAttribute->ns->prefix) + (":" + name);
    return name;
}

} // namespace NTest
