#pragma once
// Model decisions read from fuzz input bytes. Once the bytes run out the
// source is exhausted: optional parts are left out and collections stay empty,
// so every input, however short, gives a finished model.
#include "support/ModelGenerator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace NTest {

class VByteModelSource : public IModelSource {
public:
    VByteModelSource(const std::uint8_t* pData, std::size_t nSize) : mpData(pData), mpEnd(pData + nSize) {}

    bool Exhausted() const override { return mpData == mpEnd; }
    std::uint32_t Below(std::uint32_t nBound) override
    {
        const std::uint32_t value = nBound <= 0x100 ? Byte() : nBound <= 0x10000 ? Bytes(2) : Bytes(4);
        return value % nBound;
    }
    std::uint32_t UInt() override { return Bytes(4); }
    std::int32_t Int() override { return static_cast<std::int32_t>(Bytes(4)); }
    double Double() override
    {
        const std::uint64_t bits = (static_cast<std::uint64_t>(Bytes(4)) << 32) | Bytes(4);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A length byte, then one character per byte below 0xC0 (ASCII, control
    // characters, Latin-1), a BMP unit from two more bytes after a lead byte
    // from 0xC0 (surrogate halves, U+FFFE and U+FFFF included), and any value
    // up to a little above U+10FFFF from three more after a lead from 0xF0.
    std::wstring Text() override
    {
        std::wstring text;
        for (std::uint32_t n = Byte(); n > 0 && !Exhausted(); --n) {
            const std::uint32_t lead = Byte();
            if (lead < 0xC0) {
                if (lead != 0) text += static_cast<wchar_t>(lead);
            } else if (lead < 0xF0) {
                const std::uint32_t unit = Bytes(2);
                if (unit != 0) text += static_cast<wchar_t>(unit);
            } else {
                AppendCodePoint(text, 1 + Bytes(3) % 0x110100);
            }
        }
        return text;
    }
    std::wstring Target() override { return Text(); }

private:
    std::uint32_t Byte() { return mpData < mpEnd ? *mpData++ : 0; }
    std::uint32_t Bytes(int n)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < n; ++i) value = (value << 8) | Byte();
        return value;
    }
    static void AppendCodePoint(std::wstring& text, std::uint32_t c)
    {
        if (sizeof(wchar_t) >= 4 || c < 0x10000 || c > 0x10FFFF) {
            text += static_cast<wchar_t>(c);
            return;
        }
        text += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }

    const std::uint8_t* mpData;
    const std::uint8_t* mpEnd;
};

} // namespace NTest
