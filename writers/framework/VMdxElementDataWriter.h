#pragma once
// What every element writer shares: the engine shortcuts, the common element
// pattern, the simple element forms, wrappers, enumeration children, the
// hexadecimal number texts and the invalid-value log.
#include "RoMDX30Writer/VStreamWriter.h"
#include "RoMDX40Model/MdxModel.h"
#include "writers/framework/IWriteObserver.h"
#include "writers/framework/VEnumeration.h"
#include "xml/VLazyMarkupElement.h"
#include "xml/VMarkupElementWriter.h"
#include "xml/VMdxMarkupTokenWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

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
// The same with the message "Invalid Enum Value : 'member' of type 'type'".
void LogInvalidEnumValue(const char* pMember, const char* pTypeName);

// "0x%02X" and "0x%04X": at least 2 or 4 upper-case digits, more when needed.
// Each format has one process-wide buffer, refilled by every call: hand the
// text on at once.
const wchar_t* FormatHex2(std::uint32_t value);
const wchar_t* FormatHex4(std::uint32_t value);

// "Invalid Enum Value : 'member' of type 'type'".
std::wstring InvalidEnumMessage(const char* pMember, const char* pTypeName);
// A model text in UTF-8, for the observer's messages.
std::string Utf8Text(const wchar_t* pText);
// A model text quoted for a message: on one line, at most 40 characters.
std::string QuotedText(std::wstring_view text);

// While one lives, the writers write no text on this thread (what an observer
// is told to name an element that is not written).
class VTextOff {
public:
    VTextOff() noexcept;
    ~VTextOff();
    VTextOff(const VTextOff&) = delete;
    VTextOff& operator=(const VTextOff&) = delete;

private:
    bool mPrevious;
};

// Fixed-name children, each on a line of its own. An observer is not told of
// them: a fixed-name child holds no ID, reference or model object.
inline void WriteTextChild(const wchar_t* pName, const wchar_t* pText)
{
    if (WritesText()) ElementWriter().WriteTextElement(pName, pText, 0);
}
inline void WriteUIntChild(const wchar_t* pName, std::uint32_t value)
{
    if (WritesText()) ElementWriter().WriteUIntElement(pName, value, 0);
}
inline void WriteDoubleChild(const wchar_t* pName, double value)
{
    if (WritesText()) ElementWriter().WriteDoubleElement(pName, value, 0);
}
inline void WriteHex2Child(const wchar_t* pName, std::uint32_t value)
{
    if (WritesText()) ElementWriter().WriteTextElement(pName, FormatHex2(value), 0);
}
inline void WriteHex4Child(const wchar_t* pName, std::uint32_t value)
{
    if (WritesText()) ElementWriter().WriteTextElement(pName, FormatHex4(value), 0);
}

// Attributes of the element begun last.
inline void WriteAttribute(const wchar_t* pName, const wchar_t* pValue)
{
    if (IWriteObserver* pObserver = WriteObserver()) pObserver->Attribute(pName, pValue);
    if (WritesText()) TokenWriter().WriteAttribute(pName, pValue);
}
inline void WriteUIntAttribute(const wchar_t* pName, std::uint32_t value)
{
    if (WritesText()) TokenWriter().WriteUIntAttribute(pName, value);
}
inline void WriteIntAttribute(const wchar_t* pName, std::int32_t value)
{
    if (WritesText()) TokenWriter().WriteIntAttribute(pName, value);
}

// An element with no attributes to write.
inline void NoAttributes() {}

// A model object's element for the observer: its start, what inside() tells,
// its end. No end after an exception: the report is abandoned then, and the
// end would ask the model again.
template <class Inside>
void ObserveElement(IWriteObserver& observer, const NMDX40::VMdxElement& element, ELeftOut leftOut, Inside inside)
{
    observer.StartElement(TagOf(element), &element, leftOut);
    inside();
    observer.EndElement();
}

// A model object's element: written by write(); with an observer, also
// observed (between its start and end, what write() decides reaches it), or
// for a report alone only observed, observeOnly() telling what write() would.
template <class Write, class ObserveOnly>
void WriteObservedElement(const NMDX40::VMdxElement& element, ELeftOut leftOut, Write write, ObserveOnly observeOnly)
{
    IWriteObserver* pObserver = WriteObserver();
    if (!pObserver)
        write();
    else if (WritesText())
        ObserveElement(*pObserver, element, leftOut, write);
    else
        ObserveElement(*pObserver, element, leftOut, observeOnly);
}

// A value at or above its enumeration's bound, for the observer.
template <class Enum>
void ObserveEnumValue(IWriteObserver& observer, const wchar_t* pName, Enum value, const char* pWhat)
{
    if (static_cast<std::uint32_t>(value) >= VEnumeration<Enum>::kBound)
        observer.InvalidValue(pName, static_cast<unsigned int>(value), VEnumeration<Enum>::kTypeName, pWhat);
}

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

// A value of an enumeration of the model, described by VEnumeration: a
// valid one goes to write(text); an invalid one is logged (pMember names the
// model member in the log line) and left out, which pWhat says for the report.
template <class Enum, class Write>
void WriteEnumValue(const wchar_t* pName, Enum value, const char* pMember, const char* pWhat, Write write)
{
    using VDescription = VEnumeration<Enum>;
    if (IWriteObserver* pObserver = WriteObserver()) ObserveEnumValue(*pObserver, pName, value, pWhat);
    if (!WritesText()) return;
    if (static_cast<std::uint32_t>(value) < VDescription::kBound)
        write(VDescription::Text(value));
    else
        LogInvalidEnumValue(pMember, VDescription::kTypeName);
}

// An enumeration child named pName.
template <class Enum>
void WriteEnumChild(const wchar_t* pName, Enum value, const char* pMember)
{
    WriteEnumValue(pName, value, pMember, "the element is left out",
                   [pName](const wchar_t* pText) { ElementWriter().WriteTextElement(pName, pText, 0); });
}

// An enumeration attribute named pName.
template <class Enum>
void WriteEnumAttribute(const wchar_t* pName, Enum value, const char* pMember)
{
    WriteEnumValue(pName, value, pMember, "the attribute is left out",
                   [pName](const wchar_t* pText) { TokenWriter().WriteAttribute(pName, pText); });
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

// The same for `element` under its own tag; it never carries its comment or
// processing instructions.
template <class Attributes>
void WriteObjectTextElement(const NMDX40::VMdxElement& element, Attributes attributes, const wchar_t* pText)
{
    WriteObservedElement(
        element, ELeftOut::CommentAndInstructions, [&] { WriteObjectTextElement(TagOf(element), attributes, pText); }, attributes);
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

// The same for `element` under its own tag, with its enumeration's
// description; never with its comment or processing instructions.
template <class Attributes, class Enum>
void WriteEnumObjectTextElement(const NMDX40::VMdxElement& element, Attributes attributes, Enum value,
                                const char* pMember)
{
    using VDescription = VEnumeration<Enum>;
    const char* const pWhat = "the element is written empty";
    WriteObservedElement(
        element, ELeftOut::CommentAndInstructions,
        [&] {
            const bool isValid = static_cast<std::uint32_t>(value) < VDescription::kBound;
            const std::wstring message =
                isValid ? std::wstring() : InvalidEnumMessage(pMember, VDescription::kTypeName);
            WriteEnumObjectTextElement(TagOf(element), attributes, value, VDescription::kBound, VDescription::Text,
                                       message.c_str());
            if (IWriteObserver* pObserver = WriteObserver()) ObserveEnumValue(*pObserver, nullptr, value, pWhat);
        },
        [&] {
            attributes();
            ObserveEnumValue(*WriteObserver(), nullptr, value, pWhat);
        });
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

// The same for `element` under its own tag; never with its comment or
// processing instructions.
template <class Attributes>
void WriteNamedTextElement(const NMDX40::VMdxElement& element, Attributes attributes, const wchar_t* pText)
{
    WriteObservedElement(
        element, ELeftOut::CommentAndInstructions, [&] { WriteNamedTextElement(TagOf(element), attributes, pText); }, attributes);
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

// The same for `element` under its own tag; never with its comment or
// processing instructions.
template <class Attributes>
void WriteAttributeOnlyElement(const NMDX40::VMdxElement& element, Attributes attributes)
{
    WriteObservedElement(
        element, ELeftOut::CommentAndInstructions, [&] { WriteAttributeOnlyElement(TagOf(element), attributes); }, attributes);
}

// A model object written as a fixed-name child (a byte of a list as its hex
// text, say): no attributes, no comment, no processing instructions.
template <class WriteChild>
void WriteObjectAsChild(const NMDX40::VMdxElement& element, WriteChild writeChild)
{
    WriteObservedElement(
        element, ELeftOut::CommentAndInstructions, [&] { writeChild(); }, NoAttributes);
}

// A plain element of `element` under its own tag: start tag, attributes,
// then "/>" when isEmpty, else the body and the end tag. It carries neither
// the comment nor the processing instructions unless leftOut says the
// comment is written in the body (as a "COMMENT" child).
template <class Attributes, class Body>
void WritePlainElement(const NMDX40::VMdxElement& element, Attributes attributes, bool isEmpty, Body body,
                       ELeftOut leftOut = ELeftOut::CommentAndInstructions)
{
    WriteObservedElement(
        element, leftOut,
        [&] {
            const wchar_t* pTag = TagOf(element);
            VMdxMarkupTokenWriter& tokens = TokenWriter();
            tokens.StartElement(pTag);
            attributes();
            if (isEmpty) {
                tokens.EndEmptyElement(0);
                return;
            }
            tokens.CloseStartTag(0);
            body();
            tokens.EndElement(pTag, 0);
        },
        [&] {
            attributes();
            if (!isEmpty) body();
        });
}

// An element that the writer leaves out as a whole, with the reason for the
// report ("it has no read, write or control ranges"; null when it simply has
// nothing to write). attributes() are those it would carry; only an observed
// write asks for them, to name the element.
template <class Attributes>
void LeaveOutElement(const NMDX40::VMdxElement& element, const char* pReason, Attributes attributes)
{
    IWriteObserver* pObserver = WriteObserver();
    if (!pObserver) return;
    // Its attributes name it for the observer; they are not written.
    const VTextOff textOff;
    pObserver->StartLeftOutElement(element, pReason);
    attributes();
    pObserver->EndLeftOutElement();
}

// An attribute that the document cannot carry: written nowhere, reported.
inline void LeaveOutAttribute(const NMDX40::VMdxElement& element, const wchar_t* pName, const wchar_t* pValue,
                              const char* pReason)
{
    if (IWriteObserver* pObserver = WriteObserver())
        pObserver->Loss(FindingKind::AttributeDropped, element,
                        Utf8Text(pName) + " " + QuotedText(pValue) + " is not written: " + pReason);
}

// Any other loss of the current element's: message() is asked only by an
// observed write.
template <class Message>
void ReportLoss(FindingKind kind, const NMDX40::VMdxElement& element, Message message)
{
    if (IWriteObserver* pObserver = WriteObserver()) pObserver->Loss(kind, element, message());
}

// The members of `collection`, written by write(member), standing in the
// document without a wrapper: the collection's own comment and processing
// instructions are not written.
template <class Collection, class WriteMember>
void WriteMembers(const Collection& collection, WriteMember write)
{
    IWriteObserver* pObserver = WriteObserver();
    if (pObserver) pObserver->StartMembers(collection, false);
    for (auto it = collection.Begin(); it != collection.End(); ++it) write(*it);
    if (pObserver) pObserver->EndMembers();
}

// The same, each member by writer.Write.
template <class Collection, class Writer>
void WriteEach(const Collection& collection, const Writer& writer)
{
    WriteMembers(collection, [&writer](const auto& member) { writer.Write(member); });
}

// A collection whose members the document holds in another shape, or not at
// all: its own comment and processing instructions are not written; with
// `kind`, its members are lost too and message() says how.
template <class Message>
void LeaveOutCollection(const NMDX40::VMdxElement& collection, bool isEmpty, FindingKind kind, Message message)
{
    IWriteObserver* pObserver = WriteObserver();
    if (!pObserver) return;
    pObserver->StartMembers(collection, false);
    pObserver->EndMembers();
    if (!isEmpty) pObserver->Loss(kind, collection, message());
}
inline void LeaveOutCollectionHead(const NMDX40::VMdxElement& collection)
{
    if (IWriteObserver* pObserver = WriteObserver()) {
        pObserver->StartMembers(collection, false);
        pObserver->EndMembers();
    }
}

// A fixed wrapper element, open from its construction to the end of its
// scope. pCollection: the model collection inside, if any, or the model
// object that the wrapper stands for, with what of it is left out.
class VWrapperElement {
public:
    VWrapperElement(const wchar_t* pName, const NMDX40::VMdxElement* pCollection,
                    ELeftOut leftOut = ELeftOut::Nothing);
    ~VWrapperElement() noexcept(false);
    VWrapperElement(const VWrapperElement&) = delete;
    VWrapperElement& operator=(const VWrapperElement&) = delete;

private:
    using VLazyElement = NOrvaneUtil::NXml::VLazyMarkupElement;
    IWriteObserver* mpObserver;
    int mnUncaught;  // exceptions under way when it was built
    bool mWritten;   // the element is written, not only observed
    // Built only for a written document, in place: its end tag may throw
    // (out of memory), which std::optional's destructor would not let through.
    alignas(VLazyElement) unsigned char mElement[sizeof(VLazyElement)];
};

// The LineBreak text straight to the serializer: no indentation, and the
// token writer's line-break state stays as it is.
void WriteBlankLine();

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
        WriteObservedElement(
            element, ELeftOut::Nothing,
            [&] {
                const wchar_t* pTag = TagOf(element);
                VMdxMarkupTokenWriter& tokens = TokenWriter();
                tokens.StartElement(pTag);
                attributes();
                tokens.CloseStartTag(0);
                WriteElementComment(element);
                WriteProcessingInstructions(element);
                body();
                tokens.EndElement(pTag, 0);
            },
            [&] {
                attributes();
                body();
            });
    }

    // A fixed wrapper element over a collection, always written: the
    // collection's comment and processing instructions (unless left out), then
    // write(member) for each member; the end tag when the wrapper leaves scope.
    // finish() runs after the last member, before the end tag.
    template <class Collection, class WriteMember, class Finish = void (*)()>
    void WriteWrapper(const wchar_t* pName, const Collection& collection, WriteMember write,
                      bool withCollectionComment = true, Finish finish = NoAttributes) const
    {
        const VWrapperElement wrapper(pName, &collection);
        WriteWrapperContent(collection, write, withCollectionComment, finish);
    }

    // A wrapper that stands for `owner`, a model object without an element
    // of its own: the owner's comment and processing instructions are not
    // written, those of its collection are.
    template <class Collection, class WriteMember>
    void WriteWrapper(const wchar_t* pName, const NMDX40::VMdxElement& owner, const Collection& collection,
                      WriteMember write) const
    {
        const VWrapperElement wrapper(pName, &owner, ELeftOut::CommentAndInstructions);
        WriteWrapperContent(collection, write, true, NoAttributes);
    }

private:
    template <class Collection, class WriteMember, class Finish>
    void WriteWrapperContent(const Collection& collection, WriteMember write, bool withCollectionComment,
                             Finish finish) const
    {
        IWriteObserver* pObserver = WriteObserver();
        if (pObserver) pObserver->StartMembers(collection, withCollectionComment);
        if (WritesText() && withCollectionComment) {
            WriteElementComment(collection);
            WriteProcessingInstructions(collection);
        }
        for (auto it = collection.Begin(); it != collection.End(); ++it) write(*it);
        if (pObserver) pObserver->EndMembers();
        finish();
    }
};

} // namespace NRoMDX30Writer
