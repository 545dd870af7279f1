#pragma once
// Text laid out and rendered with a system font: lines are measured in pixels (size x content
// scale factor) and the whole text becomes one white texture with alpha, tinted when drawn.
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "text/LabelContent.h"
#include "text/SystemFont.h"
#include "text/TextLayout.h"

namespace engine::text {

struct SystemTextLayout {
    TextLayout layout;  // pixels
    // The set line height, or the tallest line skip of the faces the text uses.
    float lineHeightPixels = 0;
    // From a line box's top to its baseline: the faces' tallest box, centred in the line box.
    float baselinePixels = 0;
    // Rows of ink above the first line box and below the last one (a fallback face that rises
    // higher than the line height allows); the picture grows by them so nothing is cut off.
    int overflowTop = 0;
    int overflowBottom = 0;
    Size size;  // design units
};

// `scale` is the content scale factor (pixels per design unit).
SystemTextLayout layoutSystemText(const SystemFont& font, std::u32string_view text,
                                  const TextSettings& settings, float scale);
// A part of a run that one face draws, placed in the picture.
struct DrawnPiece {
    std::size_t begin = 0;  // code point range in the whole text
    std::size_t end = 0;
    std::size_t face = 0;
    bool rightToLeft = false;
    Script script = Script::Common;
    int x = 0;         // left edge, pixels from the picture's left
    int baseline = 0;  // pixels from the picture's top
};

// Where renderSystemText draws each piece of `laidOut`, line by line, left to right.
std::vector<DrawnPiece> placeSystemText(const SystemFont& font, std::u32string_view text,
                                        const SystemTextLayout& laidOut);
// The picture of `laidOut`: width of the alignment box, height of the lines plus the overflow
// rows, rows from the top.
AlphaCanvas renderSystemText(const SystemFont& font, std::u32string_view text,
                             const SystemTextLayout& laidOut);

}  // namespace engine::text
