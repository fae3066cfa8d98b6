// The bundled example: its MDX 3.0 output in every layout is checked in beside
// it, and together they use every name the writers spell out.
#include "support/TestSupport.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/VMdxReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

const std::string kExamples = std::string(ROMDX_SOURCE_DIR) + "/examples/";

struct VLayoutCase {
    int layout;
    const char* pGolden;
};

const VLayoutCase kLayouts[] = {
    {NRoMDX30Writer::LayoutCompact, "body-controller.compact.mdx30.xml"},
    {NRoMDX30Writer::LayoutLineBreaks, "body-controller.lines.mdx30.xml"},
    {NRoMDX30Writer::LayoutIndented, "body-controller.mdx30.xml"},
};

// The example converted in one layout, as the file the writer made.
std::string Convert(int layout)
{
    NMDX40::VMdxReadResult read = NMDX40::VMdxReader().ReadFile(kExamples + "body-controller.mdx40.xml");
    for (const NMDX40::VMdxReadError& error : read.errors) ADD_FAILURE() << error.ToString();
    if (!read.pModel) return std::string();

    NTest::VTempDir dir;
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const NRoMDX30Writer::WriteResult result =
        pWriter->Write(*read.pModel, NTest::Wide(dir.File("out.xml")).c_str(), layout);
    DestroyRoMDX30Writer(pWriter);
    EXPECT_EQ(result, NRoMDX30Writer::DocumentWritten);
    return NTest::ReadFile(dir.File("out.xml"));
}

bool UpdatingGolden()
{
    const char* pUpdate = std::getenv("ROMDX_UPDATE_GOLDEN");
    return pUpdate && std::string(pUpdate) == "1";
}

TEST(Example, ConvertsToTheCheckedInDocumentInEveryLayout)
{
    for (const VLayoutCase& c : kLayouts) {
        const std::string actual = Convert(c.layout);
        ASSERT_FALSE(actual.empty()) << c.pGolden;
        const std::string path = kExamples + c.pGolden;
        if (UpdatingGolden()) {
            std::ofstream(path, std::ios::binary) << actual;
            continue;
        }
        const std::string golden = NTest::ReadFile(path);
        // Byte for byte; on a difference, point at the first differing line.
        if (actual != golden) {
            std::size_t at = 0;
            while (at < actual.size() && at < golden.size() && actual[at] == golden[at]) ++at;
            const std::size_t line = static_cast<std::size_t>(std::count(actual.begin(), actual.begin() + at, '\n')) + 1;
            ADD_FAILURE() << c.pGolden << " differs at line " << line << " (ROMDX_UPDATE_GOLDEN=1 rewrites it)";
        }
    }
}

// Every element and attribute name written as a literal in the writers'
// sources: quoted wide strings that are XML names (log texts have spaces,
// values such as "MDX-003.xsd" have other characters).
std::set<std::string> NamesTheWritersSpell()
{
    std::set<std::string> names;
    const std::regex literal("L\"([A-Za-z_][A-Za-z0-9_]*(?::[A-Za-z_][A-Za-z0-9_]*)?)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ROMDX_SOURCE_DIR) + "/writers")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string source = NTest::ReadFile(entry.path().string());
        for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

TEST(Example, UsesEveryNameTheWritersSpellOut)
{
    const std::set<std::string> names = NamesTheWritersSpell();
    // A sanity floor: the scan itself must have found the writers.
    ASSERT_GT(names.size(), 150u);
    const std::string document = NTest::ReadFile(kExamples + "body-controller.mdx30.xml");
    ASSERT_FALSE(document.empty());
    for (const std::string& name : names) {
        const std::regex asElement("<" + name + "[ />]");
        const std::regex asAttribute(" " + name + "='");
        EXPECT_TRUE(std::regex_search(document, asElement) || std::regex_search(document, asAttribute))
            << "the example's output never uses " << name;
    }
}

} // namespace
