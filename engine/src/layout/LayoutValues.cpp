/*
 * Turns loosely typed layout values into the numbers, points, sizes and colours that node setters
 * take. Values start as JSON, which fromJson copies into a Value tree; the other functions then
 * read single properties out of such a tree. position and size pass their components to length,
 * which resolves percentages against the parent, while color3 and color4 go through byte to
 * integer, which clamps and logs. Nothing is kept between calls, so they can run in any order.
 */
#include "layout/LayoutValues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

namespace engine::layout_values {
namespace {
// A stream drops trailing zeros, so a log line shows 300 or 1.5 where std::to_string on the double
// would show 300.000000.
std::string numberText(const Value& v) {
    std::ostringstream out;
    out << v.asDouble();
    return out.str();
}

// Tests the type before calling integer, so a numeric string such as "200" gives the fallback here
// although integer alone would read it.
std::uint8_t byte(const Value& v, std::uint8_t fallback, const ValueOrigin& origin) {
    if (v.type() != Value::Type::Integer && v.type() != Value::Type::Real)
        return fallback;
    return static_cast<std::uint8_t>(integer(v, 0, 255, fallback, origin));
}
}  // namespace

// maxDepth is the number of levels still allowed below j: with 1, an array and the scalars in it
// convert, but the items of an array nested in it become null. tooDeep is set but never cleared,
// so the caller must start it at false.
Value fromJson(const nlohmann::json& j, int maxDepth, bool& tooDeep) {
    if (maxDepth < 0) {
        tooDeep = true;
        return {};
    }
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Value(j.get<std::int64_t>());
        // The JSON parser stores non-negative whole numbers as unsigned, so a plain 12 arrives
        // here and not in the signed case.
        case nlohmann::json::value_t::number_unsigned:
            return Value(static_cast<std::int64_t>(j.get<std::uint64_t>()));
        case nlohmann::json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            ValueVector out;
            for (const auto& e : j)
                out.push_back(fromJson(e, maxDepth - 1, tooDeep));
            return Value(std::move(out));
        }
        case nlohmann::json::value_t::object: {
            ValueMap out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                out.emplace(it.key(), fromJson(it.value(), maxDepth - 1, tooDeep));
            }
            return Value(std::move(out));
        }
        default:
            return {};
    }
}

std::int64_t integer(const Value& v, std::int64_t lowest, std::int64_t highest,
                     std::int64_t fallback, const ValueOrigin& origin) {
    // The fallback is clamped too on this path: -1 with a range of 0 to 255 comes out as 0.
    if (v.type() != Value::Type::Integer && v.type() != Value::Type::Real)
        return std::clamp(v.asInt(fallback), lowest, highest);
    const bool real = v.type() == Value::Type::Real;
    const double d = v.asDouble();
    // NaN compares false with both bounds, so the range test below would let it through.
    if (real && std::isnan(d)) {
        logError("layout \"" + std::string(origin.file) + "\": property \"" +
                 std::string(origin.property) + "\" is not a number; its default is used");
        return fallback;
    }
    const std::int64_t n = v.asInt();
    // A real is compared as a double, before its conversion counts: 255.5 is outside 0 to 255 and
    // gets logged. Integers are compared as integers, because a double cannot hold every 64-bit
    // value exactly.
    if ((real && (d < static_cast<double>(lowest) || d > static_cast<double>(highest))) ||
        (!real && (n < lowest || n > highest))) {
        const std::int64_t clamped = std::clamp(n, lowest, highest);
        logError("layout \"" + std::string(origin.file) + "\": property \"" +
                 std::string(origin.property) + "\" is " + numberText(v) + ", outside " +
                 std::to_string(lowest) + " to " + std::to_string(highest) + "; " +
                 std::to_string(clamped) + " is used");
        return clamped;
    }
    return n;
}

float length(const Value& v, float whole, float fallback) {
    switch (v.type()) {
        case Value::Type::Integer:
        case Value::Type::Real:
            return v.asFloat();
        case Value::Type::String: {
            std::string s = v.asString();
            if (s.empty())
                return fallback;
            char* end = nullptr;
            double n = std::strtod(s.c_str(), &end);
            if (end == s.c_str())
                return fallback;
            // strtod leaves end at the first character it could not use. "50%" with a whole of 320
            // gives 160, while "50%x" or "50 px" ends at the fallback.
            if (*end == '%' && end[1] == '\0')
                return static_cast<float>(n / 100.0 * whole);
            if (*end == '\0')
                return static_cast<float>(n);
            return fallback;
        }
        default:
            return fallback;
    }
}

Vec2 position(const Value& v, Size parent, Vec2 fallback) {
    if (v.type() == Value::Type::Array) {
        const auto& a = v.asArray();
        if (a.size() < 2)
            return fallback;
        return {length(a[0], parent.width, fallback.x), length(a[1], parent.height, fallback.y)};
    }
    if (v.type() != Value::Type::Dict)
        return fallback;
    // In the dictionary form an unreadable x or y counts as 0, not as the fallback, so it lands on
    // the chosen corner's edge.
    float x = length(v["x"], parent.width, 0);
    float y = length(v["y"], parent.height, 0);
    const std::string corner = v["corner"].asString("bottomLeft");
    // Flips each axis on its own: in a 320 by 480 parent, x 10 and y 20 from topRight become 310
    // and 460. An unknown corner name flips nothing and so acts as bottomLeft.
    if (corner == "topLeft" || corner == "topRight")
        y = parent.height - y;
    if (corner == "bottomRight" || corner == "topRight")
        x = parent.width - x;
    return {x, y};
}

Size size(const Value& v, Size parent, Size fallback) {
    const auto& a = v.asArray();
    if (a.size() < 2)
        return fallback;
    return {length(a[0], parent.width, fallback.width),
            length(a[1], parent.height, fallback.height)};
}

Vec2 pair(const Value& v, Vec2 fallback) {
    if (v.type() == Value::Type::Integer || v.type() == Value::Type::Real) {
        return {v.asFloat(), v.asFloat()};
    }
    const auto& a = v.asArray();
    if (a.size() < 2)
        return fallback;
    return {a[0].asFloat(fallback.x), a[1].asFloat(fallback.y)};
}

Color3B color3(const Value& v, Color3B fallback, const ValueOrigin& origin) {
    const auto& a = v.asArray();
    if (a.size() < 3)
        return fallback;
    return {byte(a[0], fallback.r, origin), byte(a[1], fallback.g, origin),
            byte(a[2], fallback.b, origin)};
}

Color4B color4(const Value& v, Color4B fallback, const ValueOrigin& origin) {
    const auto& a = v.asArray();
    if (a.size() < 3)
        return fallback;
    // Three components mean an opaque colour, whatever alpha the fallback has; fallback.a is used
    // only when a fourth component is present but is not a number.
    return {byte(a[0], fallback.r, origin), byte(a[1], fallback.g, origin),
            byte(a[2], fallback.b, origin),
            a.size() > 3 ? byte(a[3], fallback.a, origin) : std::uint8_t{255}};
}

}  // namespace engine::layout_values
