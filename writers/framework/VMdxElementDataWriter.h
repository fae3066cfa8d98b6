#pragma once
// What every element writer shares: the engine shortcuts, the common element
// pattern, the simple element forms, wrappers, enumeration children, the
// hexadecimal number texts and the invalid-value log.
#include "RoMDX30Writer/VStreamWriter.h"
#include "RoMDX40Model/MdxModel.h"
#include "xml/VLazyMarkupElement.h"
#include "xml/VMarkupElementWriter.h"
#include "xml/VMdxMarkupTokenWriter.h"

#include <cstdint>

namespace NRoMDX30Writer {

inline VMdxMarkupTokenWriter& TokenWriter() { return VStreamWriter::Instance().MTWriter(); }
inline NOrvaneUtil::NXml::VMarkupElementWriter& ElementWriter() { return VStreamWriter::Instance().MEWriter(); }

// The element name of a model object: its own model tag.
inline const wchar_t* TagOf(const NMDX40::VMdxElement& element)
{
    return NMDX40::VMdxTagEnumMapper::EnumToChar(element.GetMdxTag());
}

// Logs one invalid-enumeration message at severity 0, when logging is on, the
// group mask selects our group and the level admits severity 0.
void LogInvalidEnumValue(const wchar_t* pMessage);

// "0x%02X" and "0x%04X": at least 2 or 4 upper-case digits, more when needed.
// Each format has one process-wide buffer, refilled by every call: hand the
// text on at once.
const wchar_t* FormatHex2(std::uint32_t value);
const wchar_t* FormatHex4(std::uint32_t value);

// Fixed-name children, each on a line of its own.
inline void WriteTextChild(const wchar_t* pName, const wchar_t* pText) { ElementWriter().WriteTextElement(pName, pText, 0); }
inline void WriteUIntChild(const wchar_t* pName, std::uint32_t value) { ElementWriter().WriteUIntElement(pName, value, 0); }
inline void WriteDoubleChild(const wchar_t* pName, double value) { ElementWriter().WriteDoubleElement(pName, value, 0); }
inline void WriteHex2Child(const wchar_t* pName, std::uint32_t value) { WriteTextChild(pName, FormatHex2(value)); }
inline void WriteHex4Child(const wchar_t* pName, std::uint32_t value) { WriteTextChild(pName, FormatHex4(value)); }

// Enumeration child: a value below its bound is written with its mapper text;
// one at or above is logged with `pMessage` and left out. `text` is asked
// only for a valid value: text(value) returns the mapper's text.
template <class Enum, class TextOf>
void WriteEnumChild(const wchar_t* pName, Enum value, std::uint32_t bound, TextOf text, const wchar_t* pMessage)
{
    if (static_cast<std::uint32_t>(value) < bound)
        WriteTextChild(pName, text(value));
    else
        LogInvalidEnumValue(pMessage);
}

// Text element of a model object: start tag and attributes, then "/>" for an
// empty text, else the text on the start tag's line and the end tag.
template <class Attributes>
void WriteObjectTextElement(const wchar_t* pTag, Attributes attributes, const wchar_t* pText)
{
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    attributes();
    if (*pText == L'\0') {
        tokens.EndEmptyElement(0);
        return;
    }
    tokens.CloseStartTag(1);
    tokens.WriteText(pText);
    tokens.EndElement(pTag, 0);
}

// Enumeration text element of a model object: the mapper's text decides
// between "/>" and content before the bound is tested, so an invalid value
// with a text gives an empty pair of tags and one log line.
template <class Attributes, class Enum, class TextOf>
void WriteEnumObjectTextElement(const wchar_t* pTag, Attributes attributes, Enum value, std::uint32_t bound,
                                TextOf text, const wchar_t* pMessage)
{
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    attributes();
    const wchar_t* pText = text(value);
    if (*pText == L'\0') {
        tokens.EndEmptyElement(0);
        return;
    }
    tokens.CloseStartTag(1);
    if (static_cast<std::uint32_t>(value) < bound)
        tokens.WriteText(pText);
    else
        LogInvalidEnumValue(pMessage);
    tokens.EndElement(pTag, 0);
}

// Named text element: the text is written also when empty, never as "/>".
template <class Attributes>
void WriteNamedTextElement(const wchar_t* pTag, Attributes attributes, const wchar_t* pText)
{
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    attributes();
    tokens.CloseStartTag(1);
    tokens.WriteText(pText);
    tokens.EndElement(pTag, 0);
}

// Attribute-only element: start tag, attributes, "/>".
template <class Attributes>
void WriteAttributeOnlyElement(const wchar_t* pTag, Attributes attributes)
{
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    attributes();
    tokens.EndEmptyElement(0);
}

// The base of all element writers. Writers hold no state; each is built on its
// parent's stack for one call.
class VMdxElementDataWriter {
public:
    virtual ~VMdxElementDataWriter() = default;

    // Every processing instruction of an element or collection, in order, one per line.
    void WriteProcessingInstructions(const NMDX40::VMdxElement& element) const;

protected:
    VMdxElementDataWriter() = default;
    VMdxElementDataWriter(const VMdxElementDataWriter&) = delete;
    VMdxElementDataWriter& operator=(const VMdxElementDataWriter&) = delete;

    // The element's comment as an XML comment, when it has one (also an empty one).
    static void WriteElementComment(const NMDX40::VMdxElement& element);

    // The common element pattern: start tag, attributes(), close, comment,
    // processing instructions, body(), end tag.
    template <class Attributes, class Body>
    void WriteCommonElement(const NMDX40::VMdxElement& element, Attributes attributes, Body body) const
    {
        const wchar_t* pTag = TagOf(element);
        VMdxMarkupTokenWriter& tokens = TokenWriter();
        tokens.StartElement(pTag);
        attributes();
        tokens.CloseStartTag(0);
        WriteElementComment(element);
        WriteProcessingInstructions(element);
        body();
        tokens.EndElement(pTag, 0);
    }

    // A fixed wrapper element over a collection, always written: the
    // collection's comment and processing instructions (unless left out), then
    // write(member) for each member; the end tag when the wrapper leaves scope.
    template <class Collection, class WriteMember>
    void WriteWrapper(const wchar_t* pName, const Collection& collection, WriteMember write,
                      bool withCollectionComment = true) const
    {
        NOrvaneUtil::NXml::VLazyMarkupElement wrapper(&TokenWriter(), pName, 0, 0);
        wrapper.EnsureOpen();
        if (withCollectionComment) {
            WriteElementComment(collection);
            WriteProcessingInstructions(collection);
        }
        for (auto it = collection.Begin(); it != collection.End(); ++it) {
            wrapper.EnsureOpen();
            write(*it);
        }
    }
};

// Attribute shortcuts for the writers' attribute lambdas.
inline void WriteAttribute(const wchar_t* pName, const wchar_t* pValue) { TokenWriter().WriteAttribute(pName, pValue); }
inline void WriteUIntAttribute(const wchar_t* pName, std::uint32_t value) { TokenWriter().WriteUIntAttribute(pName, value); }

// An element writer with no attributes to write.
inline void NoAttributes() {}

} // namespace NRoMDX30Writer
