#pragma once
// Bidirectional text: the levels of one paragraph (GNU FriBidi, base direction from the first
// strong character) and, for each line of it, the runs in visual order. Lines are cut on the
// logical text first; each line is then reordered on its own, as the bidi rules ask.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::text {

// Part of the paragraph, as logical code point indices [begin, end), and the direction its
// characters run in when drawn.
struct DirectedRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool rightToLeft = false;
    bool operator==(const DirectedRun&) const = default;
};

class BidiParagraph {
  public:
    // `paragraph` holds no line breaks; it is not kept.
    explicit BidiParagraph(std::u32string_view paragraph);

    // True when the first strong character is right-to-left (Arabic, Hebrew).
    bool isRightToLeft() const { return rightToLeft_; }
    // The runs of the line [begin, end) of the paragraph, left to right as drawn. Each run is
    // a contiguous logical range of one direction, so it can be shaped in one piece.
    std::vector<DirectedRun> visualRuns(std::size_t begin, std::size_t end) const;

  private:
    // FriBidi's per-character types and resolved levels, stored in FriBidi's own widths.
    std::vector<std::uint32_t> types_;
    std::vector<std::int8_t> levels_;
    std::uint32_t baseDirection_ = 0;
    bool rightToLeft_ = false;
    bool anyRightToLeft_ = false;
};

// The mirrored form of a bracket-like character in right-to-left text ("(" for ")"), or `c`.
char32_t mirroredChar(char32_t c);

}  // namespace engine::text
