/*
 * Answers the builder's questions from two seeded engines. The number methods first draw which
 * kind of value to give (small, edge case or arbitrary bits) and then the value, all from mShape.
 * Text and Target draw only through TextBelow, from mText, so a longer text does not shift the
 * structural decisions after it. Each draw advances its engine, so adding, removing or reordering
 * draws changes what existing seeds produce. ShapeFor is independent of both engines.
 */
#include "support/RandomModelSource.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace NTest {

namespace {

std::uint64_t Mix(std::uint64_t x)
{
    // splitmix64: neighbouring seeds give unrelated streams.
    x += 0x9E3779B97F4A7C15ull;
    // Each step can be undone (an odd multiplier, a shift folded in by XOR), so two different
    // inputs never give the same result.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

// The XOR gives the text engine another input than the shape engine; as Mix keeps different inputs
// different, the two never start from the same seed.
VRandomModelSource::VRandomModelSource(std::uint64_t seed) : mShape(Mix(seed)), mText(Mix(seed ^ 0x7E7E7E7E7E7E7E7Eull)) {}

// nBound must not be 0. The remainder is below nBound and so fits 32 bits; its slight preference
// for low values does not matter here.
std::uint32_t VRandomModelSource::Below(std::uint32_t nBound) { return static_cast<std::uint32_t>(mShape() % nBound); }

std::uint32_t VRandomModelSource::TextBelow(std::uint32_t nBound) { return static_cast<std::uint32_t>(mText() % nBound); }

std::uint32_t VRandomModelSource::UInt()
{
    static const std::uint32_t kEdges[] = {0, 1, 0xF, 0x10, 0xFF, 0x100, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
    const std::uint32_t r = Below(100);
    // 30 percent are 0 to 20, 15 percent come from the edge table, and the rest are the low 32
    // bits of a draw.
    if (r < 30) return Below(21);
    if (r < 45) return kEdges[Below(sizeof(kEdges) / sizeof(kEdges[0]))];
    return static_cast<std::uint32_t>(mShape());
}

std::int32_t VRandomModelSource::Int()
{
    static const std::int32_t kEdges[] = {0, 1, -1, 127, -128, 32767, -32768, INT32_MAX, INT32_MIN};
    const std::uint32_t r = Below(100);
    // Below(41) gives 0 to 40, shifted to -20 to 20. The cast has to precede the subtraction,
    // which would wrap around in unsigned arithmetic.
    if (r < 30) return static_cast<std::int32_t>(Below(41)) - 20;
    if (r < 45) return kEdges[Below(sizeof(kEdges) / sizeof(kEdges[0]))];
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mShape()));
}

double VRandomModelSource::Double()
{
    // The 1e-310 entries lie below DBL_MIN and are therefore subnormal; -0.0 compares equal to 0.0
    // but has its own sign bit.
    static const double kEdges[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.5, -40.5, 1.0 / 3.0, 0.0001, 1e-5, 1e-310, -1e-310,
                                    DBL_MIN, DBL_MAX, -DBL_MAX, 1e14, 1e15, 1e16, 1e20, 1e300,
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN()};
    const std::uint32_t r = Below(100);
    if (r < 25) return kEdges[Below(sizeof(kEdges) / sizeof(kEdges[0]))];
    // Short decimals with up to five places: a draw of 112345 with exponent 2 gives 12345 / 100,
    // that is 123.45.
    if (r < 65) return static_cast<double>(static_cast<std::int32_t>(Below(200001)) - 100000) / std::pow(10.0, Below(6));
    // Any bit pattern can occur, so NaN, infinities and subnormals turn up here as well. memcpy is
    // the well-defined way to read the bits as a double.
    const std::uint64_t bits = mShape();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void VRandomModelSource::AppendCodePoint(std::wstring& text, std::uint32_t codePoint)
{
    // A 16-bit wchar_t always needs the pair; a 32-bit one gets it for one in four code points
    // beyond U+FFFF.
    if (codePoint < 0x10000 || (sizeof(wchar_t) >= 4 && TextBelow(4) != 0)) {
        text += static_cast<wchar_t>(codePoint);
        return;
    }
    // As a surrogate pair: what a 16-bit unit must do, and what a 32-bit model may hold.
    const std::uint32_t v = codePoint - 0x10000;
    // U+1F600 leaves v = 0xF600: the upper bits 0x3D give 0xD83D, the lower ten bits 0x200 give
    // 0xDE00.
    text += static_cast<wchar_t>(0xD800 + (v >> 10));
    text += static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
}

std::wstring VRandomModelSource::Text() { return RandomText(); }

std::wstring VRandomModelSource::RandomText()
{
    std::uint32_t nPieces;
    // Of 100 texts, about 12 are empty, 48 have 1 to 8 pieces, 30 have 9 to 40, 9 have 41 to 200
    // and one has 201 to 3200. A piece may be several units long.
    const std::uint32_t length = TextBelow(100);
    if (length < 12)
        nPieces = 0;
    else if (length < 60)
        nPieces = 1 + TextBelow(8);
    else if (length < 90)
        nPieces = 9 + TextBelow(32);
    else if (length < 99)
        nPieces = 41 + TextBelow(160);
    else
        nPieces = 201 + TextBelow(3000);

    static const wchar_t* const kSpecials[] = {L"&", L"<", L">", L"'", L"\"", L"?>", L"]]>", L"<!--", L"-->",
                                               L"<?", L"&amp;", L"&#45;", L"\r\n", L"\u00A0", L"\u2028"};
    static const wchar_t kWhitespace[] = {L' ', L'\t', L'\n', L'\r'};
    std::wstring text;
    for (std::uint32_t i = 0; i < nPieces; ++i) {
        const std::uint32_t kind = TextBelow(100);
        if (kind < 38) {
            text += static_cast<wchar_t>(0x20 + TextBelow(0x5F));
        } else if (kind < 48) {
            text += kSpecials[TextBelow(sizeof(kSpecials) / sizeof(kSpecials[0]))];
        } else if (kind < 55) {
            text.append(1 + TextBelow(4), L'-');
        } else if (kind < 64) {
            text += kWhitespace[TextBelow(4)];
        } else if (kind < 80) {
            // The range is drawn 0x800 short and the gap is stepped over: 0xD7FF stays, 0xD800
            // becomes 0xE000, and the highest draw, 0xF7FD, becomes 0xFFFD.
            const std::uint32_t c = 0x80 + TextBelow(0xFFFE - 0x80 - 0x800);
            AppendCodePoint(text, c < 0xD800 ? c : c + 0x800);  // U+0080..U+FFFD without the surrogates
        } else if (kind < 88) {
            AppendCodePoint(text, 0x10000 + TextBelow(0x100000));
        } else if (kind < 96) {
            text += static_cast<wchar_t>(0x30 + TextBelow(0x4B));  // digits and letters, for names and numbers
        } else if (kind < 99) {
            static const std::uint32_t kNotXml[] = {0x01, 0x02, 0x07, 0x08, 0x0B, 0x0C, 0x0E, 0x1B, 0x1F, 0xFFFE, 0xFFFF};
            text += static_cast<wchar_t>(kNotXml[TextBelow(sizeof(kNotXml) / sizeof(kNotXml[0]))]);
        } else {
            const std::uint32_t which = TextBelow(3);
            // One unit is added alone, but a neighbouring piece may by chance complete the pair. A
            // 16-bit wchar_t cannot exceed U+10FFFF, so it gets 0xDFFF instead.
            if (which == 0) text += static_cast<wchar_t>(0xD800 + TextBelow(0x400));
            if (which == 1) text += static_cast<wchar_t>(0xDC00 + TextBelow(0x400));
            if (which == 2) text += static_cast<wchar_t>(sizeof(wchar_t) >= 4 ? 0x110000 + TextBelow(0x1000) : 0xDFFF);
        }
    }
    return text;
}

std::wstring VRandomModelSource::Target()
{
    static const wchar_t kStart[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_:\u00C0\u00F8\u0370\u3001\uFFFD";
    static const wchar_t kMore[] = L"abcxyzXYZ_:-.0123456789\u00B7\u0300\u203F\u00E9";
    const std::uint32_t kind = TextBelow(100);
    if (kind < 70) {
        // The array size includes the terminating null; the -1 keeps it from being picked.
        std::wstring name(1, kStart[TextBelow(sizeof(kStart) / sizeof(kStart[0]) - 1)]);
        if (TextBelow(10) == 0) AppendCodePoint(name, 0x10000 + TextBelow(0xE0000));
        for (std::uint32_t n = TextBelow(12); n > 0; --n) name += kMore[TextBelow(sizeof(kMore) / sizeof(kMore[0]) - 1)];
        return name;
    }
    if (kind < 76) {
        std::wstring name = L"xml";
        for (wchar_t& c : name)
            if (TextBelow(2)) c = static_cast<wchar_t>(c - L'a' + L'A');
        // Kinds 70 to 72 give the three letters alone, 73 to 75 the longer name, with each letter
        // in upper case half of the time.
        return kind < 73 ? name : name + L"-stylesheet";
    }
    if (kind < 82) return std::wstring();
    return RandomText();
}

VModelShape VRandomModelSource::ShapeFor(std::uint64_t seed)
{
    // An engine of its own, so asking for a shape takes no draws from the source built with the
    // same seed.
    std::mt19937_64 random(Mix(seed ^ 0x5A5A5A5A5A5A5A5Aull));
    VModelShape shape;
    static const unsigned kSizes[] = {3, 20, 60, 150, 400, 1500};
    shape.nMaxObjects = kSizes[random() % 6];
    shape.nPresencePercent = 35 + static_cast<unsigned>(random() % 45);
    shape.nMaxMembers = 1 + static_cast<unsigned>(random() % 4);
    shape.nEmptyPercent = 10 + static_cast<unsigned>(random() % 60);
    // One shape in three has no variety. For the others, setting the lowest bit rules out 0, which
    // would switch variety off.
    shape.nVarietySeed = random() % 3 == 0 ? 0 : random() | 1;
    shape.nCommentPercent = static_cast<unsigned>(random() % 40);
    shape.nInstructionPercent = static_cast<unsigned>(random() % 25);
    return shape;
}

} // namespace NTest
