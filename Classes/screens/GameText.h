#pragma once
// A label for a text the game writes on a screen by itself (results, toasts): in the white
// bitmap font with its dark outline, or, with the device in Arabic, in the system font, which
// joins Arabic letters.
#include <string>

#include "engine/scene/Label.h"

engine::RefPtr<engine::Label> makeGameText(const std::string& text, float arabicSize = 16);
