/*
 * Checks that counting elements in raw text skips end tags, comments, processing instructions,
 * CDATA sections and the document type.
 */
#include "DocumentStats.h"

#include <gtest/gtest.h>

namespace NMdx40To30 {
namespace {

TEST(CountElements, CountsStartAndEmptyTagsOnly)
{
    // In `<A><B/><C>text</C></A>` the tags A, B and C count, giving 3. An unclosed comment
    // swallows the rest.
    const struct {
        const char* pText;
        std::uint64_t expected;
    } cases[] = {
        {"", 0},
        {"no markup", 0},
        {"<?xml version='1.0'?>\r\n\r\n<MDX VERSION='3.0'></MDX>", 1},
        {"<A><B/><C>text</C></A>", 3},
        {"<!-- a <comment> with <tags/> --><A/>", 1},
        {"<A><!--<B>--><?pi <C/> ?><D/></A>", 2},
        {"<A><![CDATA[<B/>]]></A>", 1},
        {"<!DOCTYPE A><A x='&lt;B&gt;'>&lt;C/&gt;</A>", 1},
        {"<A><!-- never closed <B/>", 1},
        {"<", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CountElements(c.pText), c.expected) << c.pText;
}

} // namespace
} // namespace NMdx40To30
