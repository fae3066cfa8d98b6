// Texts beyond ASCII, and beyond the Basic Multilingual Plane, reach the file
// as the UTF-8 of the same characters, and a file may be named by such a path.
// Windows holds a non-BMP character as two wide units, Linux as one: both must
// give the same bytes.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace NRoMDX30Writer;
using NTest::VTempDir;

namespace {

const std::string kDeclaration = "<?xml version='1.0' encoding='UTF-8' standalone='no'?>\r\n\r\n";
const std::string kRootAttributes =
    "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
    "xmlns:xlink='http://www.w3.org/1999/xlink' xsi:noNamespaceSchemaLocation='MDX-003.xsd'>";

WriteResult WriteTo(NMDX40::VMdx& model, const std::wstring& path)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, path.c_str(), LayoutCompact);
    DestroyRoMDX30Writer(pWriter);
    return result;
}

// The file named by a UTF-8 path, read through the platform's own path type
// (UTF-16 on Windows), not through the library.
std::string ReadUtf8Path(const std::string& utf8Path)
{
    std::ifstream in(std::filesystem::u8path(utf8Path), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A model whose version, file comment and one note description are `text`.
void Fill(NMDX40::VMdx& model, const std::wstring& text)
{
    model.SetVersion(text.c_str());
    model.SetComment(text.c_str());
    model.MakeNoteCollection().Add().SetDescription(text.c_str());
}

std::string Expected(const std::string& utf8)
{
    return kDeclaration + "<!-- " + utf8 + " -->\r\n\r\n<MDX VERSION='" + utf8 + "' " + kRootAttributes +
           "<NOTES><NOTE><NUMBER>0</NUMBER><ORIGINATOR></ORIGINATOR><DESCRIPTION>" + utf8 +
           "</DESCRIPTION></NOTE></NOTES></MDX>";
}

struct VTextCase {
    const char* pWhat;
    const wchar_t* pText;
    const char* pUtf8;
};

const VTextCase kTextCases[] = {
    {"Latin-1", L"Gr\u00fc\u00dfe fa\u00e7ade", "Gr\xC3\xBC\xC3\x9F" "e fa\xC3\xA7" "ade"},
    {"BMP beyond Latin-1", L"\u20ac \u03a9 \u65e5\u672c \ufffd", "\xE2\x82\xAC \xCE\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xEF\xBF\xBD"},
    {"non-BMP", L"\U0001D11E\U0001F600\U00020000\U0010FFFF",
     "\xF0\x9D\x84\x9E\xF0\x9F\x98\x80\xF0\xA0\x80\x80\xF4\x8F\xBF\xBF"},
    {"mixed widths side by side", L"a\u00e9\u20ac\U0001F600z", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"},
};

TEST(DriverUnicodeFile, TextsReachTheFileAsUtf8)
{
    VTempDir dir;
    for (const VTextCase& c : kTextCases) {
        NMDX40::VMdx model;
        Fill(model, c.pText);
        const std::string path = dir.File("doc.xml");
        ASSERT_EQ(DocumentWritten, WriteTo(model, NTest::Wide(path))) << c.pWhat;
        EXPECT_EQ(Expected(c.pUtf8), NTest::ReadFile(path)) << c.pWhat;
    }
}

// Directories and file with names beyond ASCII: created, logged in UTF-8, and
// found again by the platform under the same name.
TEST(DriverUnicodeFile, NonAsciiPathIsCreatedAndNamedAsGiven)
{
    VTempDir dir;
    NTest::VLogCapture log;
    const std::wstring directory = NTest::Wide(dir.Path()) + L"/\u00e9t\u00e9-\u65e5\u672c/\U0001F600";
    const std::string utf8Directory = dir.Path() + "/\xC3\xA9t\xC3\xA9-\xE6\x97\xA5\xE6\x9C\xAC/\xF0\x9F\x98\x80";
    const std::wstring path = directory + L"/d\u00f6c-\U0001D11E.xml";
    const std::string utf8Path = utf8Directory + "/d\xC3\xB6" "c-\xF0\x9D\x84\x9E.xml";

    NMDX40::VMdx model;
    Fill(model, L"\u00e9\U0001F600");
    ASSERT_EQ(DocumentWritten, WriteTo(model, path));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::u8path(utf8Path)));
    EXPECT_EQ(Expected("\xC3\xA9\xF0\x9F\x98\x80"), ReadUtf8Path(utf8Path));
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ("3: Creating directory '" + utf8Directory + "'", log.Lines()[0]);

    // Written again into the existing directory: replaced in place, nothing left beside it.
    NMDX40::VMdx second;
    Fill(second, L"\u20ac");
    ASSERT_EQ(DocumentWritten, WriteTo(second, path));
    EXPECT_EQ(Expected("\xE2\x82\xAC"), ReadUtf8Path(utf8Path));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(std::filesystem::u8path(utf8Directory)),
                               std::filesystem::directory_iterator()));
}

} // namespace
