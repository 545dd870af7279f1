#pragma once
// How the classic screen shows its stars and effects: frame names, burst colours, the marked
// star's blink, and small node helpers shared by the screen's sources.
#include <string>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"

namespace star_look {

inline constexpr const char* kWhiteFont = "font/font_white.fnt";

// "syms/<colour>.png", or "syms/<colour>s.png" for a marked star.
std::string starFrame(int colour, bool marked = false);
// The praise banner for a removed group: 11 or more "text/Unbelievable.png", 9 or 10
// "text/Amazing.png", 5 .. 8 "text/Good.png"; null below 5.
const char* praiseFrame(int stars);
// The bomb burst's tint for a star colour: red, yellow, green, cyan, purple (opaque); white for
// anything else.
engine::Color4F burstColour(int colour);
// Fade in 0.25 s, wait 0.3 s, fade out 0.25 s, again and again.
engine::RefPtr<engine::Action> blinkForever();
// Where `node`'s anchor sits in `space`'s coordinates.
engine::Vec2 positionIn(const engine::Node* space, const engine::Node* node);
// Sets the text of a label that may be missing from the layout.
void setText(engine::Label* label, const std::string& text);

}  // namespace star_look
