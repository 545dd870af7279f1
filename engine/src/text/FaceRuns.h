#pragma once
// Which face of a font family draws each character of a shaping run. A run of one script and
// direction may still need several faces (a Thai face without "!", a CJK face without the
// space): it is cut into pieces of one face each, and each piece is shaped on its own.
// Font-independent: the caller says which face has which character.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::text {

// Part of a run, as code point indices [begin, end) into the run, drawn with face `face`
// (an index in family order).
struct FaceRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t face = 0;
    bool operator==(const FaceRun&) const = default;
};

// Whether face `face` (0 .. faceCount-1) has a glyph for `c`.
using FaceCoverage = std::function<bool(std::size_t face, char32_t c)>;

// Characters the shaper handles in any face without a glyph of their own (joiners, variation
// selectors, zero-width spaces): they never decide a face.
bool isDefaultIgnorable(char32_t c);

// Cuts `run` into pieces of one face, in logical order, covering the run without gaps:
// - a letter of a script takes the first face that has it;
// - a character of several scripts (space, digit, punctuation) stays with the face before it
//   when that face has it, else takes the face of the next letter when that one has it, else the
//   first face that has it;
// - combining marks and ignorable characters stay with the character before them;
// - a character no face has stays with its neighbour (face 0 when the run has no other).
// An empty run, or no faces, gives no pieces.
std::vector<FaceRun> splitByFace(std::u32string_view run, std::size_t faceCount,
                                 const FaceCoverage& hasGlyph);

}  // namespace engine::text
