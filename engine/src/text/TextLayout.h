#pragma once
// Lays out text into lines of shaping runs, independent of the font kind: the caller measures
// runs (a bitmap font adds advances, a system font shapes), the layout breaks lines on the
// logical text, reorders each line into visual runs and aligns the lines in a box.
// All lengths are in the measurer's unit (design units for bitmap fonts, pixels for system fonts).
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/text/TextAlignment.h"
#include "text/CharClasses.h"

namespace engine::text {

// One piece of a line that is shaped and drawn as a whole: one direction, one script.
struct LayoutRun {
    std::size_t begin = 0;  // logical code point range in the whole text
    std::size_t end = 0;
    bool rightToLeft = false;
    Script script = Script::Common;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct LayoutLine {
    std::size_t begin = 0;  // logical range in the whole text; trailing spaces left out
    std::size_t end = 0;
    bool rightToLeftParagraph = false;
    float x = 0;  // from the box's left edge, after alignment
    float width = 0;
    std::vector<LayoutRun> runs;  // left to right as drawn
};

struct TextLayout {
    std::vector<LayoutLine> lines;
    // The width the lines were aligned in: the maximum width if set, else the widest line (and
    // never less than the widest line).
    float boxWidth = 0;
    float widestLine = 0;
};

struct LayoutOptions {
    float maxWidth = 0;  // 0: no wrapping
    bool breakAnywhere = false;
    TextAlignment alignment = TextAlignment::Natural;
};

class RunMeasurer {
  public:
    virtual ~RunMeasurer() = default;
    // Advance width of `run` (logical order) drawn in the given direction and script.
    virtual float measureRun(std::u32string_view run, bool rightToLeft, Script script) = 0;
};

// '\n' separates paragraphs (a "\r" before it is ignored); empty text gives no lines, and each
// '\n' adds one line.
TextLayout layoutText(std::u32string_view text, const LayoutOptions& options,
                      RunMeasurer& measurer);

}  // namespace engine::text
