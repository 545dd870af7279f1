#pragma once
// Text laid out with a bitmap font: one quad per visible glyph, in the label's content space
// (design units, y up, origin at the bottom-left corner).
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "text/BitmapFont.h"
#include "text/LabelContent.h"
#include "text/TextLayout.h"

namespace engine::text {

struct BitmapQuad {
    char32_t character = 0;
    int page = 0;
    Rect rect;    // design units
    Rect source;  // page pixels, from the page's top-left corner
};

struct BitmapTextMesh {
    TextLayout layout;  // design units
    std::vector<BitmapQuad> quads;
    float lineHeight = 0;
    Size size;
};

// `scale` is design units per page pixel (1 / content scale factor).
BitmapTextMesh layoutBitmapText(const BitmapFont& font, std::u32string_view text,
                                const TextSettings& settings, float scale);

}  // namespace engine::text
