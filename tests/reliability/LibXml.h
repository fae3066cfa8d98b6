#pragma once
// libxml2 as an independent judge of the files we write.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

namespace NTest {

struct VXmlDocDeleter {
    void operator()(xmlDoc* pDoc) const { xmlFreeDoc(pDoc); }
};
using VXmlDocPtr = std::unique_ptr<xmlDoc, VXmlDocDeleter>;

struct VParsedXml {
    VXmlDocPtr pDoc;
    // Every error and fatal error, "line: message"; empty for a well-formed,
    // namespace-well-formed document. One report is accepted: a colon in a
    // processing-instruction target, which XML 1.0 allows and only the
    // namespace rules forbid (the writer keeps such a target as it is).
    std::vector<std::string> errors;

    bool Ok() const { return pDoc && errors.empty(); }
    std::string ErrorText() const;
};

// Parses a file or bytes in memory: no network, no entity loading beyond the
// predefined ones, no size limits. Prefer memory for long texts: libxml2
// 2.9.14 reading a file misreads a long name that straddles a refill of its
// input buffer.
VParsedXml ParseXmlFile(const std::string& path);
VParsedXml ParseXmlMemory(const std::string& bytes);

// An element's or attribute's qualified name: prefix, ":", local name.
std::string QualifiedName(const xmlNode* pNode);
std::string QualifiedName(const xmlAttr* pAttribute);

} // namespace NTest
