/*
 * Reads fixture files, turns errors into comparable lines, and renders or visits whole models for
 * the reader tests. Dump and Walk know no model class by name: they look up each element's class
 * description in VMdxSchema by its tag and follow the members listed there, down through children,
 * choices and collections. Two models are compared by comparing their dumps as strings, so a
 * difference that the dump leaves out, such as a source line, goes unnoticed by the tests.
 */
#include "ReaderTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace NMDX40;

namespace NReaderTest {

std::string FixturePath(const std::string& name)
{
    return std::string(ROMDX_TEST_DATA_DIR) + "/reader/" + name;
}

// Reads strictly and reports each error as a test failure, but does not stop the test: the pointer
// can be null, and the caller has to check it. The move is needed because the pointer is a member
// of a local object.
std::unique_ptr<VMdx> ReadFixture(const std::string& name)
{
    VMdxReaderOptions options;
    options.strict = true;
    VMdxReadResult result = VMdxReader(options).ReadFile(FixturePath(name));
    for (const VMdxReadError& error : result.errors) ADD_FAILURE() << error.ToString();
    return std::move(result.pModel);
}

// Leaves out the file path, so the same expectations serve for reading from a file and from a
// buffer.
std::vector<std::string> ErrorLines(const std::vector<VMdxReadError>& errors)
{
    std::vector<std::string> lines;
    for (const VMdxReadError& error : errors)
        lines.push_back(std::to_string(error.nLine) + ":" + std::to_string(error.nColumn) + ": " + error.message);
    return lines;
}

std::string Narrow(const std::wstring& text) { return NTest::Utf8(text); }

namespace {

std::string ValueText(const VMdxElement& owner, const VMdxMemberInfo& member)
{
    switch (member.kind) {
    case VMdxMemberKind::Text: return "\"" + Narrow(member.pGetText(owner)) + "\"";
    case VMdxMemberKind::UInt: return std::to_string(member.pGetUInt(owner));
    case VMdxMemberKind::Int: return std::to_string(member.pGetInt(owner));
    case VMdxMemberKind::Double: {
        // 17 significant digits tell any two different doubles apart, so a value changed in its
        // last bit by writing and reading shows: 0.1 becomes 0.10000000000000001.
        std::ostringstream text;
        text.precision(17);
        text << member.pGetDouble(owner);
        return text.str();
    }
    case VMdxMemberKind::Enum: return std::string(member.pEnum->pName) + ":" + std::to_string(member.pGetUInt(owner));
    default: return "";
    }
}

class VDumper {
public:
    std::ostringstream out;

    void Markup(const VMdxElement& element, const std::string& path)
    {
        if (element.HasComment()) out << path << " <!--" << Narrow(element.GetComment()) << "-->\n";
        for (const VProcessingInstruction& pi : element.ProcessingInstructionCollection())
            out << path << " <?" << Narrow(pi.GetName()) << "|" << Narrow(pi.GetContent()) << "?>\n";
    }

    // Writes an element and, by recursion, everything below it. Each line carries the full path
    // from the root, so the first differing line already says where two models differ.
    void Part(const VMdxElement& element, const std::string& path)
    {
        const VMdxClassInfo& info = VMdxSchema::Instance().Of(element.GetMdxTag());
        out << path << " : " << info.pClassName << "\n";
        Markup(element, path);
        // A collection has items in place of members, so the member loop is skipped.
        if (info.IsCollection()) return Items(element, info, path);
        for (const VMdxMemberInfo& member : info.members) {
            const std::string at = path + "/" + member.pStem;
            // Presence is checked before any getter is called, and absence gets a line of its own,
            // so a missing member and an empty one do not look alike.
            if (!member.IsPresent(element)) {
                out << at << " absent\n";
                continue;
            }
            switch (member.kind) {
            case VMdxMemberKind::Child:
            case VMdxMemberKind::Choice:
                Part(*member.pGetPart(element), at);
                break;
            case VMdxMemberKind::Collection:
                Part(*member.pGetPart(element), at);
                break;
            case VMdxMemberKind::Strings: {
                const NOrvaneSharedUtil::VContainerYAWString& list = *member.pGetStrings(element);
                out << at << " strings " << list.GetCount() << "\n";
                for (std::size_t i = 0; i < list.GetCount(); ++i)
                    out << at << "[" << i << "] \"" << Narrow(list.GetAt(i).c_str()) << "\"\n";
                break;
            }
            default:
                out << at << " = " << ValueText(element, member) << "\n";
                break;
            }
        }
    }

    // The count comes first, so an empty collection still leaves a line. Text items are written in
    // place; others go back to Part with their index in the path, such as "[0]".
    void Items(const VMdxElement& collection, const VMdxClassInfo& info, const std::string& path)
    {
        const std::size_t nCount = info.pCount(collection);
        out << path << " items " << nCount << "\n";
        for (std::size_t i = 0; i < nCount; ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (info.shape == VMdxClassShape::TextCollection) out << at << " \"" << Narrow(info.pTextAt(collection, i)) << "\"\n";
            else Part(*info.pAt(collection, i), at);
        }
    }
};

} // namespace

std::string Dump(const VMdxElement& element)
{
    VDumper dumper;
    dumper.Part(element, VMdxSchema::Instance().Of(element.GetMdxTag()).pClassName);
    return dumper.out.str();
}

// Visits the element before its parts, depth first.
void Walk(const VMdxElement& element, const std::function<void(const VMdxElement&, const VMdxClassInfo&)>& visit)
{
    const VMdxClassInfo& info = VMdxSchema::Instance().Of(element.GetMdxTag());
    visit(element, info);
    if (info.IsCollection()) {
        // A text collection is itself visited, but its items are strings and not elements, so
        // there is nothing below it to walk.
        if (info.shape == VMdxClassShape::Collection)
            for (std::size_t i = 0; i < info.pCount(element); ++i) Walk(*info.pAt(element, i), visit);
        return;
    }
    for (const VMdxMemberInfo& member : info.members) {
        const bool part = member.kind == VMdxMemberKind::Child || member.kind == VMdxMemberKind::Choice ||
                          member.kind == VMdxMemberKind::Collection;
        if (part && member.IsPresent(element)) Walk(*member.pGetPart(element), visit);
    }
}

} // namespace NReaderTest
