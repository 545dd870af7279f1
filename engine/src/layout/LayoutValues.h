#pragma once
// Reading property values of layout files: numbers, percentages, corners, colours.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine::layout_values {

// Converts parsed JSON to our Value tree (numbers stay numbers, strings stay strings).
Value fromJson(const nlohmann::json& j, int depth = 0);

// A length: a number, or "N%" of `whole`. Anything else gives `fallback`.
float length(const Value& v, float whole, float fallback);
// A position: [x, y] or {"x": .., "y": .., "corner": "bottomLeft" | "bottomRight" | "topLeft" |
// "topRight"}; x and y may be percentages of the parent; a corner measures from that corner.
Vec2 position(const Value& v, Size parent, Vec2 fallback);
// A size: [w, h], each a number or a percentage of the parent.
Size size(const Value& v, Size parent, Size fallback);
// [x, y] numbers, or a single number for both.
Vec2 pair(const Value& v, Vec2 fallback);
Color3B color3(const Value& v, Color3B fallback);
Color4B color4(const Value& v, Color4B fallback);

}  // namespace engine::layout_values
