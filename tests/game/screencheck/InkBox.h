#pragma once
// Where a label's text is really drawn: its quads drawn into a renderer that records, for every
// quad, the part of its texture that holds ink (alpha above a threshold), in design units. A
// label's content box is its line boxes, taller than the letters; the ink box is what a player
// sees.
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"

namespace screen_check {

struct InkBox {
    float x0, y0, x1, y1;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// The ink of `label` as placed in the running scene; none when nothing is drawn.
std::optional<InkBox> inkBox(engine::Label& label);

}  // namespace screen_check
