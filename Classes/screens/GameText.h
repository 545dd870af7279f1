#pragma once
// A label for a text the game writes on a screen by itself (results, toasts): in the white
// bitmap font with its dark outline, or, with the device in Arabic, in the system font, which
// joins Arabic letters.
#include <string>

#include "engine/scene/Label.h"

engine::RefPtr<engine::Label> makeGameText(const std::string& text, float arabicSize = 16);

// A bitmap-font label that the layout scales up is drawn blurred on a large screen (its glyph
// pictures are made for one size). This draws the same text in the system font at the height
// it had, at scale 1 and in the label's tint, so it is rendered at the screen's resolution.
// Nothing for null or for a label already in the system font.
void drawSharp(engine::Label* label);
