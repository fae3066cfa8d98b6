// docs/mdx40-format.md keeps its examples honest: every xml block reads
// strictly, comes back unchanged from the writer, is the class its heading
// names, and every class with an element of its own has one.
#include "ReaderTestSupport.h"

#include "RoMDX40Model/VMdx40XmlWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using namespace NMDX40;

namespace {

struct VExample {
    unsigned int nLine;  // of the block's first line in the document
    std::string heading; // the class named by the line "`VClass` (`ELEMENT`):" before the block
    std::string xml;
};

std::vector<VExample> Examples(const std::string& document)
{
    std::vector<VExample> examples;
    std::istringstream in(document);
    std::string line, heading;
    unsigned int nLine = 0;
    while (std::getline(in, line)) {
        ++nLine;
        if (line.size() > 2 && line[0] == '`' && line.back() == ':') heading = line.substr(1, line.find('`', 1) - 1);
        if (line != "```xml") continue;
        VExample example{nLine + 1, heading, ""};
        while (std::getline(in, line) && line != "```") {
            ++nLine;
            example.xml += line + "\n";
        }
        ++nLine;
        examples.push_back(example);
        heading.clear();
    }
    return examples;
}

TEST(FormatDoc, EveryExampleReadsAndWritesBackUnchanged)
{
    const std::string document = NTest::ReadFile(std::string(ROMDX_SOURCE_DIR) + "/docs/mdx40-format.md");
    ASSERT_FALSE(document.empty());
    const std::vector<VExample> examples = Examples(document);
    VMdxReaderOptions options;
    options.strict = true;
    std::set<std::string> classesShown;
    for (const VExample& example : examples) {
        const std::string where = "docs/mdx40-format.md:" + std::to_string(example.nLine);
        const VMdxElementReadResult result = VMdxReader(options).ReadElementBuffer(example.xml.data(), example.xml.size(), where);
        for (const VMdxReadError& error : result.errors) ADD_FAILURE() << error.ToString();
        if (!result.pElement) continue;
        EXPECT_EQ(example.xml, VMdx40XmlWriter().WriteElementString(*result.pElement)) << where;
        const std::string className = VMdxSchema::Instance().Of(result.pElement->GetMdxTag()).pClassName;
        EXPECT_EQ(example.heading, className) << where;
        EXPECT_TRUE(classesShown.insert(className).second) << where << ": a second example of " << className;
    }
    for (const VMdxClassInfo& info : VMdxSchema::Instance().Classes()) {
        if (info.xmlName.empty()) continue;
        EXPECT_TRUE(classesShown.count(info.pClassName)) << info.pClassName << " has no example in docs/mdx40-format.md";
    }
}

} // namespace
