/*
 * Replaces each element named in a tag list by one marker line, then compares the result with the
 * expected text.
 */
#include "support/WriterCapture.h"

#include <regex>

namespace NTest {

std::string MarkDelegated(std::string text, std::initializer_list<const char*> tags)
{
    for (const char* pTag : tags) {
        const std::string tag(pTag);
        // A self-closed element with attributes also fits the start-tag pattern below, which would
        // run on to a later end tag.
        const std::regex empty("( *)<" + tag + "( [^>]*)?/>\n");
        text = std::regex_replace(text, empty, "$1[" + tag + "]\n");
        const std::regex full("( *)<" + tag + "( [^>]*)?>[\\s\\S]*?</" + tag + ">\n");
        text = std::regex_replace(text, full, "$1[" + tag + "]\n");
    }
    return text;
}

void ExpectWithDelegated(const std::string& actual, const std::string& expected, std::initializer_list<const char*> tags)
{
    EXPECT_EQ(expected, MarkDelegated(actual, tags));
}

} // namespace NTest
