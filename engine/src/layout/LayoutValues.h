#pragma once
// Reading property values of layout files: numbers, percentages, corners, colours.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine::layout_values {

// Converts parsed JSON to our Value tree (numbers stay numbers, strings stay strings). Values
// more than `maxDepth` levels down become null and set `tooDeep`.
Value fromJson(const nlohmann::json& j, int maxDepth, bool& tooDeep);

// Where a value was read, for log lines: the layout's source name and the property.
struct ValueOrigin {
    std::string_view file;
    std::string_view property;
};

// A whole number in [lowest, highest]; a number outside is clamped to the range with a log line
// naming the file and property. A numeric string is read as a number (clamped without a line);
// anything else gives `fallback`.
std::int64_t integer(const Value& v, std::int64_t lowest, std::int64_t highest,
                     std::int64_t fallback, const ValueOrigin& origin);

// A length: a number, or "N%" of `whole`. Anything else gives `fallback`.
float length(const Value& v, float whole, float fallback);
// A position: [x, y] or {"x": .., "y": .., "corner": "bottomLeft" | "bottomRight" | "topLeft" |
// "topRight"}; x and y may be percentages of the parent; a corner measures from that corner.
Vec2 position(const Value& v, Size parent, Vec2 fallback);
// A size: [w, h], each a number or a percentage of the parent.
Size size(const Value& v, Size parent, Size fallback);
// [x, y] numbers, or a single number for both.
Vec2 pair(const Value& v, Vec2 fallback);
// [r, g, b] and [r, g, b, a]; bytes outside 0 to 255 are clamped with a log line.
Color3B color3(const Value& v, Color3B fallback, const ValueOrigin& origin);
Color4B color4(const Value& v, Color4B fallback, const ValueOrigin& origin);

}  // namespace engine::layout_values
