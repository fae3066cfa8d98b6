// What the pages rest on: the hash that names their script in the policy,
// the escaping of every model text, and the lists held back.
#include "HtmlPage.h"
#include "HtmlText.h"
#include "Sha256.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace NMdx40Tool;

// Writes two lowercase digits for each byte, the high half first: 0xE2 gives "e2".
std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        // Without the cast a char of 0x80 or more may be negative, and the shifted value would
        // then index before the start of the digits.
        text += kDigits[static_cast<unsigned char>(c) >> 4];
        text += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return text;
}

// The input is a std::string, not a pointer, so it can hold zero bytes. The digest is in
// lowercase, as Hex writes it.
struct VHashCase {
    const char* pName;
    std::string input;
    const char* pDigest;
};

class Sha256Test : public testing::TestWithParam<VHashCase> {};

// FIPS 180-2's examples, and the lengths where the padding takes a second
// block (55, 56 and 64 bytes) or a full block stands before it.
TEST_P(Sha256Test, GivesTheKnownDigest)
{
    EXPECT_EQ(Hex(Sha256(GetParam().input)), GetParam().pDigest);
}

// Padding adds a byte of 0x80 and eight bytes of length. 55 bytes make 55 + 1 + 8 = 64 and just
// fill one block, 56 make 65 and need a second, and 64 fill a block before any padding. The last
// input ends in a zero byte, so its length of 5 is given; taken from the literal alone, the string
// would stop before it.
INSTANTIATE_TEST_SUITE_P(
    KnownVectors, Sha256Test,
    testing::Values(
        VHashCase{"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        VHashCase{"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        VHashCase{"twoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        VHashCase{"fiftyFive", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        VHashCase{"fiftySix", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        VHashCase{"sixtyFour", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        VHashCase{"millionA", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        VHashCase{"highBytes", std::string("\xE2\x86\x92\xFF\x00", 5), "b549480464d48927d86f1196ab8006ed072553ef94470bc7cb0611a58e4bdf4b"}),
    [](const testing::TestParamInfo<VHashCase>& info) { return info.param.pName; });

TEST(Base64Test, GivesRfc4648sExamples)
{
    // Covers the three endings: one byte left over gives "==", two give "=", and a multiple of
    // three gives no padding.
    const char* const kCases[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                                     {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& entry : kCases) EXPECT_EQ(Base64(entry[0]), entry[1]) << entry[0];
    // All 64 digits, and bytes above 0x7F.
    EXPECT_EQ(Base64(std::string("\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51\x55\x97\x61\x96\x9b"
                                 "\x71\xd7\x9f\x82\x18\xa3\x92\x59\xa7\xa2\x9a\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7"
                                 "\xe3\x9e\xbb\xf3\xdf\xbf",
                                 48)),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

// The text is a std::string so that the case with a zero byte reaches the escaping whole.
struct VEscapeCase {
    const char* pName;
    std::string text;
    const char* pHtml;
};

class EscapeTest : public testing::TestWithParam<VEscapeCase> {};

TEST_P(EscapeTest, LeavesNoMarkupAndValidUtf8)
{
    EXPECT_EQ(Html(GetParam().text), GetParam().pHtml);
}

// A byte that belongs to no valid UTF-8 sequence becomes one U+FFFD (EF BF BD) by itself: the
// overlong C0 BC gives two, the surrogate ED A0 80 three, the cut-off E2 86 two. A control
// character that is validly encoded, such as C2 85, gives one for the whole character. Tab, line
// feed and carriage return are kept. Some literals are split before "b" because a hex escape would
// otherwise take the b as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeTest,
    testing::Values(
        VEscapeCase{"plain", "Vehicle speed", "Vehicle speed"},
        VEscapeCase{"script", "</script><script>alert(1)</script>", "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        VEscapeCase{"styleEnd", "</style>", "&lt;/style&gt;"},
        VEscapeCase{"quotes", "a\"b'c", "a&quot;b&#39;c"},
        VEscapeCase{"ampersand", "&lt; &amp;", "&amp;lt; &amp;amp;"},
        VEscapeCase{"comment", "<!-- x -->", "&lt;!-- x --&gt;"},
        VEscapeCase{"javascript", "javascript:alert(1)", "javascript:alert(1)"},  // text, never an address
        VEscapeCase{"whiteSpaceKept", "a\tb\nc\r", "a\tb\nc\r"},
        VEscapeCase{"controls", std::string("a\0b\x1B\x7F", 5), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD"},
        VEscapeCase{"c1Control", "a\xC2\x85" "b", "a\xEF\xBF\xBD" "b"},
        VEscapeCase{"utf8Kept", "\xC3\xA9 \xE2\x80\xBA \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x80\xBA \xF0\x9F\x98\x80"},
        VEscapeCase{"strayByte", "caf\xE9.xml", "caf\xEF\xBF\xBD.xml"},
        VEscapeCase{"overlongLessThan", "\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        VEscapeCase{"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        VEscapeCase{"cutOff", "ab\xE2\x86", "ab\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<VEscapeCase>& info) { return info.param.pName; });

TEST(SearchKeyTest, IsLowercaseAsciiAndEscaped)
{
    std::string key;
    // Only A to Z are lowered: the bytes C3 89, a capital E with an acute accent, come through as
    // they are. Quotes and angle brackets are escaped as in page text.
    AppendSearchKey(key, "DID_DD01 \"Supply\" <\xC3\x89>");
    EXPECT_EQ(key, "did_dd01 &quot;supply&quot; &lt;\xC3\x89&gt;");
}

// Underscores become spaces and only the first word gets a capital, while ECU and DTC stay in
// capitals wherever they stand.
TEST(FriendlyNameTest, KeepsAbbreviations)
{
    EXPECT_EQ(FriendlyName("DATA_IDENTIFIERS"), "Data identifiers");
    EXPECT_EQ(FriendlyName("ECU_DATA"), "ECU data");
    EXPECT_EQ(FriendlyName("DTC_STATUS_BITS_SUPPORTED"), "DTC status bits supported");
    EXPECT_EQ(FriendlyName("NOTES"), "Notes");
}

TEST(GroupedTest, SeparatesThousands)
{
    // The values stand on both sides of the first comma, 999 and 1000, and the last one needs two.
    EXPECT_EQ(Grouped(0), "0");
    EXPECT_EQ(Grouped(999), "999");
    EXPECT_EQ(Grouped(1000), "1,000");
    EXPECT_EQ(Grouped(1234567), "1,234,567");
}

// Writes nItems items "<li>n</li>", each holding a list of nInner of its own.
std::string ListOf(std::size_t nItems, std::size_t nInner)
{
    std::ostringstream stream;
    {
        // The inner scope ends before the stream is read, because the outer list is not finished
        // by a call and writes its last block and its note when destroyed. It is declared after
        // out and so destroyed first, while out can still be written to.
        VHtmlOut out(stream);
        VDeferredList list(out, nItems, "objects");
        for (std::size_t n = 0; n < nItems; ++n) {
            // Next goes before the text of an item, since it decides whether that text lands in
            // the page or in a block.
            list.Next();
            out << "<li>" << n;
            VDeferredList inner(out, nInner, "objects");
            for (std::size_t k = 0; k < nInner; ++k) {
                inner.Next();
                out << "<i></i>";
            }
            // Needed before the closing tag: left to the destructor, the end of the inner list
            // would be written after the item that holds it.
            inner.Finish();
            out << "</li>";
        }
    }
    return stream.str();
}

// Goes on one character after each match, so matches that overlap would be counted too; the parts
// searched for here cannot overlap themselves.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t nCount = 0;
    for (std::size_t n = text.find(part); n != std::string::npos; n = text.find(part, n + 1)) ++nCount;
    return nCount;
}

TEST(DeferredListTest, ShortListsStandWhole)
{
    // Exactly the number shown is the border case: one item more would already open a block.
    const std::string page = ListOf(kShownItems, 0);
    EXPECT_EQ(Occurrences(page, "<li>"), kShownItems);
    EXPECT_EQ(Occurrences(page, "<script"), 0u);
    EXPECT_EQ(Occurrences(page, "class=\"more\""), 0u);
}

TEST(DeferredListTest, HoldsBackWhatIsPastTheFirstPartInBlocks)
{
    // Makes three parts: kShownItems in the page, one block of kItemsPerBlock, and a second block
    // of 3.
    const std::size_t nItems = kShownItems + kItemsPerBlock + 3;
    const std::string page = ListOf(nItems, 0);
    const std::size_t nFirstBlock = page.find("<script");
    ASSERT_NE(nFirstBlock, std::string::npos);
    EXPECT_EQ(Occurrences(page.substr(0, nFirstBlock), "<li>"), kShownItems);
    // Two blocks (a full one and the rest), each closed, then the note.
    EXPECT_EQ(Occurrences(page, "<script type=\"text/x-mdx40-items\" class=\"held\">"), 2u);
    EXPECT_EQ(Occurrences(page, "</script>"), 2u);
    EXPECT_EQ(Occurrences(page, "<li>"), nItems);
    // This number belongs to the first item of the second block, counted from 0. The "<" after it
    // keeps a longer number with the same beginning from matching.
    EXPECT_NE(page.find("<li>" + std::to_string(kShownItems + kItemsPerBlock) + "<"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"count\">" + Grouped(kItemsPerBlock + 3) + "</span> more objects"), std::string::npos);
    EXPECT_GT(page.find("class=\"more\""), page.rfind("</script>"));
}

// The text of each data block, in order.
std::vector<std::string> Blocks(const std::string& page)
{
    // Cuts each block from the end of its opening tag to the next closing tag. An HTML parser ends
    // a script element at that same place, so a block nested in another would cut the outer one
    // short.
    std::vector<std::string> blocks;
    const std::string start = "<script type=\"text/x-mdx40-items\" class=\"held\">";
    for (std::size_t n = page.find(start); n != std::string::npos; n = page.find(start, n + 1)) {
        const std::size_t nEnd = page.find("</script>", n);
        blocks.push_back(page.substr(n + start.size(), nEnd - n - start.size()));
    }
    return blocks;
}

TEST(DeferredListTest, NestsNoBlockInABlockAndLosesNothing)
{
    // Inner lists as long as the outer one: held back where their item
    // stands in the page, written whole inside a block.
    const std::size_t nOuter = kShownItems + 1;
    // Longer than what is shown, so an inner list has something to hold back by itself wherever
    // its item stands in the page.
    const std::size_t nInner = kShownItems + 10;
    const std::string page = ListOf(nOuter, nInner);
    EXPECT_EQ(Occurrences(page, "<li>"), nOuter);
    EXPECT_EQ(Occurrences(page, "<i></i>"), nOuter * nInner);
    const std::vector<std::string> blocks = Blocks(page);
    ASSERT_FALSE(blocks.empty());
    // Every script element has to be one of the blocks found, so none is written with another
    // opening tag.
    EXPECT_EQ(Occurrences(page, "<script"), blocks.size());
    for (const std::string& block : blocks) EXPECT_EQ(block.find("<script"), std::string::npos);
    // The last outer items stand in a block, each with its inner list whole.
    EXPECT_NE(blocks.back().find("<li>" + std::to_string(nOuter - 1) + "<"), std::string::npos);
    // Each outer item in the block must bring all nInner of its inner items, none of them held
    // back a second time.
    EXPECT_EQ(Occurrences(blocks.back(), "<i></i>"), nInner * Occurrences(blocks.back(), "<li>"));
}

TEST(DeferredListTest, APageShowsAtMostItsShareOfItems)
{
    // Many short lists: past the page's share each holds back all it has.
    std::ostringstream stream;
    // Makes lists of 100 that together hold twice the page's share: for a share of 2000 this would
    // be 40 lists with 4000 items, half of them shown and half held back.
    const std::size_t nLists = 2 * kShownItemsPerPage / 100;
    {
        VHtmlOut out(stream);
        for (std::size_t l = 0; l < nLists; ++l) {
            // Each list ends with its round of the loop and is completed by its destructor. The
            // one out is what the lists have in common, so the count for the page goes across all
            // of them.
            VDeferredList list(out, 100, "objects");
            for (std::size_t n = 0; n < 100; ++n) {
                list.Next();
                out << "<i></i>";
            }
        }
    }
    const std::string page = stream.str();
    std::size_t nHeld = 0;
    for (const std::string& block : Blocks(page)) nHeld += Occurrences(block, "<i></i>");
    EXPECT_EQ(Occurrences(page, "<i></i>") - nHeld, kShownItemsPerPage);
    EXPECT_EQ(nHeld, nLists * 100 - kShownItemsPerPage);
    // A list that starts after the share is used up shows nothing, and its note then speaks of all
    // its 100 objects, not of "more" objects.
    EXPECT_NE(page.find("<span class=\"count\">100</span> objects are held back"), std::string::npos);
    EXPECT_NE(page.find("without a script they are not shown."), std::string::npos);
}

TEST(ContentSecurityPolicyTest, AllowsNothingButThePagesOwn)
{
    const std::string policy = ContentSecurityPolicy();
    // rfind from position 0 can only match at the very start, so this tests the beginning of the
    // policy. With default-src 'none', a kind of content the policy does not list is refused.
    EXPECT_EQ(policy.rfind("default-src 'none'; script-src 'sha256-", 0), 0u) << policy;
    EXPECT_NE(policy.find("; style-src 'sha256-"), std::string::npos);
    // Rules out keywords such as 'unsafe-inline', which would let in scripts or styles that no
    // hash names; the next line rules out any web address as a source.
    EXPECT_EQ(policy.find("unsafe"), std::string::npos);
    EXPECT_EQ(policy.find("http"), std::string::npos);
}

} // namespace
