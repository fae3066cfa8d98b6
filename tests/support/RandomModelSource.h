#pragma once
// Random decisions for ModelGenerator: one seed gives one model, on every
// platform (the generator is std::mt19937_64, fully specified, used without
// the library's distributions). Shape and texts come from two generators: a
// model's shape does not depend on its texts.
#include "support/ModelGenerator.h"

#include <cstdint>
#include <random>
#include <string>

namespace NTest {

class VRandomModelSource : public IModelSource {
public:
    explicit VRandomModelSource(std::uint64_t seed);

    std::uint32_t Below(std::uint32_t nBound) override;
    std::uint32_t UInt() override;
    std::int32_t Int() override;
    double Double() override;
    // Texts from the whole range a model may hold: all XML characters with
    // extra weight on "&<>'\"", hyphen runs, TAB, CR, LF and CR LF, "?>" and
    // "]]>", characters beyond the Basic Multilingual Plane (also as a
    // surrogate pair where a unit could hold them whole); and, more rarely,
    // what XML cannot hold: control characters, U+FFFE, U+FFFF, lone surrogate
    // halves, units above U+10FFFF.
    std::wstring Text() override;
    // Mostly names, some spelling "xml", some empty, some not names at all.
    std::wstring Target() override;

    // A model shape drawn from the seed: sizes from a handful of objects to a
    // thousand and more.
    static VModelShape ShapeFor(std::uint64_t seed);

protected:
    std::uint32_t TextBelow(std::uint32_t nBound);

private:
    std::wstring RandomText();
    void AppendCodePoint(std::wstring& text, std::uint32_t codePoint);

    std::mt19937_64 mShape;
    std::mt19937_64 mText;
};

} // namespace NTest
