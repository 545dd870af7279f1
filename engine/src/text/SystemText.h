#pragma once
// Text laid out and rendered with a system font: lines are measured in pixels (size x content
// scale factor) and the whole text becomes one white texture with alpha, tinted when drawn.
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "text/LabelContent.h"
#include "text/SystemFont.h"
#include "text/TextLayout.h"

namespace engine::text {

struct SystemTextLayout {
    TextLayout layout;  // pixels
    float lineHeightPixels = 0;
    Size size;  // design units
};

// `scale` is the content scale factor (pixels per design unit).
SystemTextLayout layoutSystemText(const SystemFont& font, std::u32string_view text,
                                  const TextSettings& settings, float scale);
// The picture of `laidOut`: width of the alignment box, height of the lines, rows from the top.
AlphaCanvas renderSystemText(const SystemFont& font, std::u32string_view text,
                             const SystemTextLayout& laidOut);

}  // namespace engine::text
