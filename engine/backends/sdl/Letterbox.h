#pragma once
// Where the screen the app sees (the frame, a phone's pixels) sits in a window's drawing area of
// another size or shape: scaled uniformly to fit and centred, with bands on the other two sides.
// The renderer draws through it and the input maps window positions back through it, so a
// resized or full-screen window keeps the phone's shape and every tap lands where it is drawn.
#include <algorithm>

#include "engine/base/Geometry.h"

namespace engine {

struct Letterbox {
    float scale = 1;  // output pixels per frame pixel
    Vec2 offset;      // from the output's top-left corner to the frame's, in output pixels

    static Letterbox fit(Size frame, Size output) {
        if (frame.width <= 0 || frame.height <= 0 || output.width <= 0 || output.height <= 0)
            return {};
        const float scale = std::min(output.width / frame.width, output.height / frame.height);
        return {
            scale,
            {(output.width - frame.width * scale) / 2, (output.height - frame.height * scale) / 2}};
    }
    // An output pixel (y down) as a frame pixel (y down); outside the frame in the bands.
    Vec2 toFrame(Vec2 output) const {
        return {(output.x - offset.x) / scale, (output.y - offset.y) / scale};
    }
};

}  // namespace engine
