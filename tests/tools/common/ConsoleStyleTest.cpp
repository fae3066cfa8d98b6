/*
 * Checks what the tools do to text just before it is shown: colouring severities, replacing
 * separators with ASCII, and suggesting a known word for a mistyped one. Styled is driven by a
 * two-flag style, the first for colour and the second for ASCII separators. The locale test
 * changes the process environment, so it holds a guard that restores the variables for whatever
 * runs next.
 */
#include "ConsoleStyle.h"
#include "Suggest.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace NTools {
namespace {

using NTest::SetEnvironment;

// The locale variables as they were, put back however the test ends.
struct VLocaleKept {
    VLocaleKept()
    {
        // Copied at once, because a later change of the environment may invalidate what getenv
        // returned. It returns null for an unset variable, which a std::string cannot be built
        // from, so unset and empty are kept alike.
        for (int i = 0; i < 3; ++i) {
            const char* pValue = std::getenv(kNames[i]);
            values[i] = pValue ? pValue : "";
        }
    }
    ~VLocaleKept()
    {
        for (int i = 0; i < 3; ++i) SetEnvironment(kNames[i], values[i].c_str());
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::string values[3];
};

TEST(ConsoleStyle, ColoursTheFirstSeverityOfEachLineOnly)
{
    const VConsoleStyle colour{true, false};
    const struct {
        const char* pLines;
        const char* pShown;
    } cases[] = {
        {"a.xml:3:5: error: bad\n", "a.xml:3:5: \033[1;31merror:\033[0m bad\n"},
        {"a.xml: warning: MDX: x: error: y\n", "a.xml: \033[1;35mwarning:\033[0m MDX: x: error: y\n"},
        {"a.xml: note: 3 more\nwrote out/a.xml (1 element)\n", "a.xml: \033[1;36mnote:\033[0m 3 more\nwrote out/a.xml (1 element)\n"},
        {"mdx40to30: error: unknown option '--bogus'", "mdx40to30: \033[1;31merror:\033[0m unknown option '--bogus'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Styled(c.pLines, colour), c.pShown);
    EXPECT_EQ(Styled("a.xml:3:5: error: bad\n", VConsoleStyle{}), "a.xml:3:5: error: bad\n");
}

TEST(ConsoleStyle, AsciiSeparatorsOutsideUtf8)
{
    EXPECT_EQ(Styled("MDX \xE2\x80\xBA NOTES \xE2\x80\xBA NOTE[1]: 2 \xE2\x86\x92 3\n", VConsoleStyle{false, true}),
              "MDX > NOTES > NOTE[1]: 2 -> 3\n");
}

TEST(ConsoleStyle, TheLocaleNamesItsCharacterSet)
{
    // LC_ALL goes before LC_CTYPE, and that before LANG; an empty value passes the choice on. So
    // POSIX in LC_ALL beats en_US.utf8 in LANG and gives false. Both spellings, UTF-8 and utf8,
    // count.
    const struct {
        const char* pAll;
        const char* pType;
        const char* pLang;
        bool utf8;
    } cases[] = {
        {"", "", "C.UTF-8", true}, {"", "", "C", false}, {"", "", "", true},  // none set: as the tools always wrote
        {"", "de_DE.ISO-8859-1", "en_US.UTF-8", false}, {"POSIX", "", "en_US.utf8", false}, {"en_GB.utf8", "", "C", true},
    };
    const VLocaleKept kept;
    for (const auto& c : cases) {
        SetEnvironment("LC_ALL", c.pAll);
        SetEnvironment("LC_CTYPE", c.pType);
        SetEnvironment("LANG", c.pLang);
        EXPECT_EQ(LocaleIsUtf8(), c.utf8) << c.pAll << "|" << c.pType << "|" << c.pLang;
    }
}

TEST(Suggest, NamesTheWordMeantWhenItIsNearEnough)
{
    const std::vector<std::string> options{"--werror", "--layout", "--log", "--ids", "-o", "-d"};
    const struct {
        const char* pWord;
        const char* pMeant;
    } cases[] = {
        {"--werorr", "--werror"}, {"--layot", "--layout"}, {"--LAYOUT", "--layout"}, {"--idss", "--ids"},
        {"-x", ""},  // two letters are near too much to guess
        {"--frobnicate", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ClosestName(c.pWord, options), c.pMeant) << c.pWord;
    // The suggestion begins with a space so that it can be appended straight to a message; with no
    // near word it is empty and the message stays unchanged.
    EXPECT_EQ(DidYouMean("lst", {"list", "compare"}), " (did you mean 'list'?)");
    EXPECT_EQ(DidYouMean("frob", {"list", "compare"}), "");
}

} // namespace
} // namespace NTools
