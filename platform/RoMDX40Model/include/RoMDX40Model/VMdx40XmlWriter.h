#pragma once
// Writes a model in its MDX 4.0 XML form (docs/mdx40-format.md), the form
// VMdxReader reads: members in table order, driven by the def tables.
#include "RoMDX40Model/MdxModel.h"

#include <filesystem>
#include <string>

namespace NMDX40 {

struct VMdx40XmlWriterOptions {
    // One element per line, indented by two spaces a level; off: no white
    // space between elements at all.
    bool indent = true;
};

class ROMDX40MODEL_API VMdx40XmlWriter {
public:
    explicit VMdx40XmlWriter(VMdx40XmlWriterOptions options = VMdx40XmlWriterOptions());

    // The whole document in UTF-8 with LF line ends: XML declaration, the
    // root's comment, the root element. Throws std::invalid_argument when the
    // model holds what XML cannot carry (a control character, "--" in a
    // comment, "?>" in a processing instruction, an enumeration value without
    // a text); the message names the element.
    std::string WriteString(const VMdx& model) const;
    // One object, or a collection that has an element of its own, as a
    // document of its own without the XML declaration: the comment first,
    // then the element.
    std::string WriteElementString(const VMdxElement& element) const;
    // WriteString into a file; false when the file cannot be written.
    bool WriteFile(const VMdx& model, const std::filesystem::path& path) const;

private:
    VMdx40XmlWriterOptions mOptions;
};

} // namespace NMDX40
