/*
 * Serialises a model or a single element to XML text, driven by the class and member tables of
 * VMdxSchema. WritePart picks the object or the collection path, and these call each other down
 * the tree, appending to one shared string. A start tag is written first and Close later decides,
 * from the string's length, whether it becomes an empty element. Values that XML cannot carry
 * raise std::invalid_argument. WriteFile builds the whole text before it opens the file.
 */
#include "RoMDX40Model/VMdx40XmlWriter.h"

#include "RoMDX40Model/VMdxSchema.h"

#include "MdxXmlText.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace NMDX40 {

using NXmlText::VTextMode;

namespace {

const char kXlinkNamespace[] = "http://www.w3.org/1999/xlink";

// True for an empty text as well, so WriteContent tests for that separately.
bool IsBlank(std::wstring_view text)
{
    for (wchar_t c : text)
        if (!NXmlText::IsXmlSpace(static_cast<unsigned int>(c))) return false;
    return true;
}

// Checks ASCII by the name rules and lets units from 0x80 up pass; those XML cannot carry at all,
// such as an unpaired surrogate, are rejected later by AppendEscaped.
bool IsNameCharacter(wchar_t c, bool first)
{
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L':' || c >= 0x80) return true;
    return !first && ((c >= L'0' && c <= L'9') || c == L'-' || c == L'.');
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// Writes one document into a string; recursion follows the model's depth,
// which the reader bounds and the model's own destruction bounds as well.
class VXmlOutput {
public:
    VXmlOutput(std::string& out, bool indent) : mOut(out), mIndent(indent) {}

    // Looks up the class by the element's own tag, so it suits places where the concrete class is
    // not known beforehand. A collection whose class has no xmlName can be written only through a
    // member of its owner, hence the exception.
    void WritePart(const VMdxElement& element, int nDepth, bool documentRoot)
    {
        const VMdxClassInfo& info = VMdxSchema::Instance().Of(element.GetMdxTag());
        if (!info.IsCollection()) return WriteObject(element, info, nDepth, documentRoot);
        if (info.xmlName.empty())
            throw std::invalid_argument(std::string("a ") + info.pClassName + " has no element of its own");
        WriteCollectionElement(info.xmlName, element, info, nDepth, documentRoot);
    }

private:
    void Indent(int nDepth)
    {
        if (mIndent) mOut.append(static_cast<std::size_t>(nDepth) * 2, ' ');
    }
    void LineEnd()
    {
        if (mIndent) mOut += '\n';
    }

    // After the start tag's '>' at nOpen: an element that got no content
    // becomes empty. Content on lines of its own puts the end tag on its own line.
    void Close(std::string_view name, std::size_t nOpen, std::size_t nBody, int nDepth, bool ownLines)
    {
        // nOpen is the length before '>', nBody the length once the start tag and its line end are
        // written. For "<a>" and a line feed these are 2 and 4: if the length is still 4, the text
        // is cut back to "<a" and ends as "<a/>".
        if (mOut.size() == nBody) {
            mOut.resize(nOpen);
            mOut += "/>";
        } else {
            if (ownLines) Indent(nDepth);
            mOut += "</";
            mOut += name;
            mOut += '>';
        }
        LineEnd();
    }

    void WriteComment(const VMdxElement& element, std::string_view owner)
    {
        const std::wstring_view text = element.GetComment();
        // XML forbids "--" inside a comment, and a final '-' would run into the closing "-->".
        // Comments know no references, so such a text can only be refused.
        if (text.find(L"--") != std::wstring_view::npos || (!text.empty() && text.back() == L'-'))
            throw std::invalid_argument("the comment of " + Quoted(owner) + " holds '--' or ends in '-'");
        mOut += "<!--";
        Escape(text, VTextMode::Raw, owner);
        mOut += "-->";
    }

    void WriteProcessingInstructions(const VMdxElement& element, std::string_view owner, int nDepth, bool ownLines)
    {
        for (const VProcessingInstruction& pi : element.ProcessingInstructionCollection()) {
            const std::wstring_view name = pi.GetName();
            const std::wstring_view content = pi.GetContent();
            bool validName = !name.empty();
            // Stops at the first character that does not fit; the first position has the stricter
            // rule, without digits, '-' and '.'.
            for (std::size_t i = 0; validName && i < name.size(); ++i) validName = IsNameCharacter(name[i], i == 0);
            if (!validName) throw std::invalid_argument("a processing instruction in " + Quoted(owner) + " has no valid name");
            // "?>" would end the instruction early, and there is no way to escape it.
            if (content.find(L"?>") != std::wstring_view::npos)
                throw std::invalid_argument("a processing instruction in " + Quoted(owner) + " holds '?>'");
            if (ownLines) Indent(nDepth);
            mOut += "<?";
            Escape(name, VTextMode::Raw, owner);
            if (!content.empty()) {
                mOut += ' ';
                Escape(content, VTextMode::Raw, owner);
            }
            mOut += "?>";
            if (ownLines) LineEnd();
        }
    }

    // Adds the owning element to the message of AppendEscaped, which knows only the character. The
    // half-written output does no harm: the public methods build it in a local string that is lost
    // with the exception.
    void Escape(std::wstring_view text, VTextMode mode, std::string_view owner)
    {
        try {
            NXmlText::AppendEscaped(mOut, text, mode);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(std::string(e.what()) + " (in " + Quoted(owner) + ")");
        }
    }

    // Element text that is all white space would be dropped by the parser
    // between other markup; a reference for its first character keeps it.
    void WriteContent(std::wstring_view text, std::string_view owner)
    {
        if (!text.empty() && IsBlank(text)) {
            // Two spaces become "&#32;" and one literal space. One reference is enough, since the
            // text is then no longer pure white space to the parser.
            mOut += "&#" + std::to_string(static_cast<unsigned int>(text[0])) + ";";
            text.remove_prefix(1);
        }
        Escape(text, VTextMode::Content, owner);
    }

    // Handles the kinds that are a single value. Text and enumeration texts go through escaping
    // and return at once; numbers are formatted into the buffer and appended at the end, as their
    // characters need no escaping.
    void WriteValue(const VMdxElement& owner, const VMdxMemberInfo& member, VTextMode mode, std::string_view ownerName)
    {
        char buffer[64];
        std::to_chars_result result{buffer, std::errc()};
        switch (member.kind) {
        case VMdxMemberKind::Text:
            if (mode == VTextMode::Content) WriteContent(member.pGetText(owner), ownerName);
            else Escape(member.pGetText(owner), mode, ownerName);
            return;
        case VMdxMemberKind::UInt:
            result = std::to_chars(buffer, buffer + sizeof buffer, member.pGetUInt(owner));
            break;
        case VMdxMemberKind::Int:
            result = std::to_chars(buffer, buffer + sizeof buffer, member.pGetInt(owner));
            break;
        case VMdxMemberKind::Double:
            // Without a precision, to_chars gives the shortest text that reads back as the same
            // value, whatever the locale; 64 bytes are ample for it.
            result = std::to_chars(buffer, buffer + sizeof buffer, member.pGetDouble(owner));
            break;
        case VMdxMemberKind::Enum: {
            const unsigned int value = member.pGetUInt(owner);
            // Has to come before pTexts is indexed. The mapper's getters give digits for such a
            // value, but here it is an error.
            if (value >= member.pEnum->nCount)
                throw std::invalid_argument("value " + std::to_string(value) + " of " + Quoted(member.pStem) + " in " +
                                            Quoted(ownerName) + " is no " + member.pEnum->pName);
            Escape(member.pEnum->pTexts[value], mode, ownerName);
            return;
        }
        default:
            return;
        }
        // to_chars writes no terminating NUL, so the end is taken from result.ptr.
        mOut.append(buffer, result.ptr);
    }

    // For entries that are plain strings rather than model elements. An empty entry is still
    // written, as an empty element, so the number of entries is kept.
    void WriteTextElement(std::string_view name, std::wstring_view text, int nDepth, std::string_view owner)
    {
        Indent(nDepth);
        mOut += '<';
        mOut += name;
        if (text.empty()) {
            mOut += "/>";
        } else {
            mOut += '>';
            WriteContent(text, owner);
            mOut += "</";
            mOut += name;
            mOut += '>';
        }
        LineEnd();
    }

    // Follows the order of info.members. Attribute mode escapes '"', which would otherwise end the
    // value.
    void WriteAttributes(const VMdxElement& element, const VMdxClassInfo& info, std::string_view name)
    {
        for (const VMdxMemberInfo& member : info.members) {
            if (member.form != VMdxForm::Attribute || !member.IsPresent(element)) continue;
            mOut += ' ';
            mOut += member.pXmlName;
            mOut += "=\"";
            WriteValue(element, member, VTextMode::Attribute, name);
            mOut += '"';
        }
    }

    void WriteObject(const VMdxElement& element, const VMdxClassInfo& info, int nDepth, bool documentRoot)
    {
        const std::string& name = info.xmlName;
        // Comment and processing instructions come from the element MarkupOwner names; attributes
        // and members come from element itself.
        const VMdxElement& markup = info.MarkupOwner(element);
        // The root's comment goes in front of its start tag, that of a nested element inside,
        // right after the start tag.
        if (documentRoot && markup.HasComment()) {
            Indent(nDepth);
            WriteComment(markup, name);
            LineEnd();
        }
        Indent(nDepth);
        mOut += '<';
        mOut += name;
        WriteAttributes(element, info, name);
        // Declared on the root alone; nested elements inherit the prefix.
        if (documentRoot && info.tag == VMdxTagEnum::VMdx) {
            mOut += " xmlns:xlink=\"";
            mOut += kXlinkNamespace;
            mOut += '"';
        }
        // Taken before '>' is added, so that Close can cut the '>' off again.
        const std::size_t nOpen = mOut.size();
        mOut += '>';

        const VMdxMemberInfo* pText = nullptr;
        for (const VMdxMemberInfo& member : info.members)
            if (member.form == VMdxForm::Text) pText = &member;
        // A class with a text member takes this path and returns, so its members of form Element
        // are not visited.
        if (pText) {
            // The text and the markup around it stay on one line: white space there would be text.
            if (!documentRoot && markup.HasComment()) WriteComment(markup, name);
            WriteProcessingInstructions(markup, name, nDepth, false);
            WriteValue(element, *pText, VTextMode::Content, name);
            // No line end follows '>' here, so the body starts one character after nOpen.
            Close(name, nOpen, nOpen + 1, nDepth, false);
            return;
        }

        LineEnd();
        // Taken after the line end: without indentation it is nOpen + 1, with it nOpen + 2.
        const std::size_t nBody = mOut.size();
        if (!documentRoot && markup.HasComment()) {
            Indent(nDepth + 1);
            WriteComment(markup, name);
            LineEnd();
        }
        WriteProcessingInstructions(markup, name, nDepth + 1, true);
        // The order of info.members is the order of the child elements in the document.
        for (const VMdxMemberInfo& member : info.members) WriteMember(element, member, nDepth + 1, name);
        Close(name, nOpen, nBody, nDepth, true);
    }

    void WriteMember(const VMdxElement& owner, const VMdxMemberInfo& member, int nDepth, std::string_view ownerName)
    {
        // Attributes and text have been dealt with by WriteObject; an absent member leaves no
        // trace.
        if (member.form != VMdxForm::Element || !member.IsPresent(owner)) return;
        switch (member.kind) {
        // A child's class is fixed by the member, so pPart is used directly. A choice may hold
        // different classes and goes through WritePart, which looks up the tag.
        case VMdxMemberKind::Child:
            return WriteObject(*member.pGetPart(owner), *member.pPart, nDepth, false);
        case VMdxMemberKind::Choice:
            return WritePart(*member.pGetPart(owner), nDepth, false);
        case VMdxMemberKind::Collection: {
            const VMdxElement& collection = *member.pGetPart(owner);
            // With an element name the items get a wrapper one level up; with an empty name they
            // stand directly among the owner's children, at the same depth.
            if (*member.pXmlName) return WriteCollectionElement(member.pXmlName, collection, *member.pPart, nDepth, false);
            return WriteItems(collection, *member.pPart, nDepth);
        }
        case VMdxMemberKind::Strings: {
            const NOrvaneSharedUtil::VContainerYAWString& list = *member.pGetStrings(owner);
            std::size_t nOpen = 0, nBody = 0;
            int nEntryDepth = nDepth;
            // The same rule for string lists: entries go one level deeper only if there is a
            // wrapper. nOpen and nBody are used only in that case.
            if (*member.pXmlName) {
                Indent(nDepth);
                mOut += '<';
                mOut += member.pXmlName;
                nOpen = mOut.size();
                mOut += '>';
                LineEnd();
                nBody = mOut.size();
                ++nEntryDepth;
            }
            for (std::size_t i = 0; i < list.GetCount(); ++i)
                WriteTextElement(member.pEntryName, list.GetAt(i).c_str(), nEntryDepth, ownerName);
            // A list that is present but empty ends as an empty wrapper element.
            if (*member.pXmlName) Close(member.pXmlName, nOpen, nBody, nDepth, true);
            return;
        }
        default: {
            Indent(nDepth);
            mOut += '<';
            mOut += member.pXmlName;
            const std::size_t nOpen = mOut.size();
            mOut += '>';
            WriteValue(owner, member, VTextMode::Content, ownerName);
            // As with a text member, the value shares a line with its tags, so an empty one
            // collapses to an empty element.
            Close(member.pXmlName, nOpen, nOpen + 1, nDepth, false);
            return;
        }
        }
    }

    // The name comes from the caller, because a member may give the collection another name than
    // its class has.
    void WriteCollectionElement(std::string_view name, const VMdxElement& collection, const VMdxClassInfo& info, int nDepth,
                                bool documentRoot)
    {
        if (documentRoot && collection.HasComment()) {
            Indent(nDepth);
            WriteComment(collection, name);
            LineEnd();
        }
        Indent(nDepth);
        mOut += '<';
        mOut += name;
        const std::size_t nOpen = mOut.size();
        mOut += '>';
        LineEnd();
        const std::size_t nBody = mOut.size();
        if (!documentRoot && collection.HasComment()) {
            Indent(nDepth + 1);
            WriteComment(collection, name);
            LineEnd();
        }
        WriteProcessingInstructions(collection, name, nDepth + 1, true);
        WriteItems(collection, info, nDepth + 1);
        Close(name, nOpen, nBody, nDepth, true);
    }

    void WriteItems(const VMdxElement& collection, const VMdxClassInfo& info, int nDepth)
    {
        const std::size_t nCount = info.pCount(collection);
        for (std::size_t i = 0; i < nCount; ++i) {
            // Text entries are no model elements and have no class to look up, so they are written
            // here.
            if (info.shape == VMdxClassShape::TextCollection) {
                WriteTextElement(info.pEntryName, info.pTextAt(collection, i), nDepth, info.pEntryName);
                continue;
            }
            const VMdxElement* pMember = info.pAt(collection, i);
            if (!pMember) throw std::invalid_argument(std::string("a member of a ") + info.pClassName + " is no model element");
            // Each item is looked up by its own tag, so one collection can mix classes.
            WritePart(*pMember, nDepth, false);
        }
    }

    // Refers to the caller's string, which has to outlive this object.
    std::string& mOut;
    bool mIndent;
};

} // namespace

VMdx40XmlWriter::VMdx40XmlWriter(VMdx40XmlWriterOptions options) : mOptions(options) {}

// The root is written at depth 0 right after the declaration, which is part of the same string.
std::string VMdx40XmlWriter::WriteString(const VMdx& model) const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (mOptions.indent) out += '\n';
    VXmlOutput(out, mOptions.indent).WritePart(model, 0, true);
    return out;
}

// Leaves out the XML declaration. The element still counts as root, so its comment stands in front
// of it.
std::string VMdx40XmlWriter::WriteElementString(const VMdxElement& element) const
{
    std::string out;
    VXmlOutput(out, mOptions.indent).WritePart(element, 0, true);
    return out;
}

bool VMdx40XmlWriter::WriteFile(const VMdx& model, const std::filesystem::path& path) const
{
    // Done before the file is opened: if the model cannot be written, the exception leaves an
    // existing file untouched instead of truncated.
    const std::string text = WriteString(model);
    // Binary mode keeps line feeds as they are on Windows.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a late write error shows in the state returned
    // below.
    file.close();
    return static_cast<bool>(file);
}

} // namespace NMDX40
