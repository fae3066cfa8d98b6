/*
 * Covers the way from lists of inputs to the result of one input. List text is split into paths,
 * lists are put into the inputs in place, and a result is encoded to bytes and decoded again.
 * Expansion reports failure as text, where an empty string means success. Decoding reports it as
 * false.
 */
#include "InputList.h"
#include "VInputResult.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace NMdx40To30 {
namespace {

TEST(SplitInputList, OnePathALine)
{
    // Empty lines are dropped, but spaces around a name are kept. A line starting with `@` is a
    // plain path here, so lists do not nest.
    const struct {
        const char* pText;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"a.xml", {"a.xml"}},
        {"a.xml\nb.xml\n", {"a.xml", "b.xml"}},
        {"a.xml\r\nb.xml\r\n", {"a.xml", "b.xml"}},
        {"\n\na.xml\n\n", {"a.xml"}},
        {" spaced name.xml \n", {" spaced name.xml "}},
        {"@not-a-list\n-\n", {"@not-a-list", "-"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitInputList(c.pText), c.expected) << c.pText;
}

TEST(ExpandInputLists, ListsStandWhereTheyAreNamed)
{
    NTest::VTempDir dir;
    std::ofstream(dir.File("one.txt")) << "x.xml\ny.xml\n";
    std::ofstream(dir.File("two.txt")) << "z.xml\n";
    // A bare `@` names no list and passes through unchanged, as does `-`.
    std::vector<std::string> inputs{"a.xml", "@" + dir.File("one.txt"), "b.xml", "@", "-"};
    // The lists in the second argument are appended in the order given, two.txt before one.txt.
    EXPECT_EQ(ExpandInputLists(inputs, {dir.File("two.txt"), dir.File("one.txt")}), "");
    EXPECT_EQ(inputs, (std::vector<std::string>{"a.xml", "x.xml", "y.xml", "b.xml", "@", "-", "z.xml", "x.xml", "y.xml"}));

    std::vector<std::string> missing{"@" + dir.File("none.txt")};
    EXPECT_EQ(ExpandInputLists(missing, {}), "cannot read the list of inputs '" + dir.File("none.txt") +
                                                 "': No such file or directory");
}

TEST(InputResult, CrossesTheProcessBoundaryWhole)
{
    VInputResult result;
    result.outcome = VOutcome::OutputError;
    // Needs more than 32 bits, so a narrowed count would show.
    result.nElements = 1ull << 40;
    result.nBytes = 12345;
    result.nFindings = 3;
    // The length 9 is given because the text holds a null character; without it the string would
    // end after `wrote `.
    result.lines = {{false, "a.xml:1:2: warning: x"}, {true, std::string("wrote \0 b", 9)}, {false, ""}};
    result.reportEntries = {"{\"file\": \"a.xml\"}", ""};
    const std::string bytes = Encode(result);

    VInputResult back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(back.outcome, result.outcome);
    EXPECT_EQ(back.nElements, result.nElements);
    EXPECT_EQ(back.nBytes, result.nBytes);
    EXPECT_EQ(back.nFindings, result.nFindings);
    ASSERT_EQ(back.lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.lines[i].info, result.lines[i].info);
        EXPECT_EQ(back.lines[i].text, result.lines[i].text);
    }
    EXPECT_EQ(back.reportEntries, result.reportEntries);
    // Cut anywhere, or with a byte too many, it is refused.
    for (std::size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(Decode(bytes.substr(0, n), back)) << n;
    EXPECT_FALSE(Decode(bytes + "x", back));
}

} // namespace
} // namespace NMdx40To30
