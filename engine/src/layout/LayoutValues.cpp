#include "layout/LayoutValues.h"

#include <algorithm>
#include <cstdlib>

namespace engine::layout_values {
namespace {
constexpr int kMaxDepth = 64;

std::uint8_t byte(const Value& v, std::uint8_t fallback) {
    if (v.type() != Value::Type::Integer && v.type() != Value::Type::Real)
        return fallback;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v.asInt(), 0, 255));
}
}  // namespace

Value fromJson(const nlohmann::json& j, int depth) {
    if (depth > kMaxDepth)
        return {};
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Value(j.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return Value(static_cast<std::int64_t>(j.get<std::uint64_t>()));
        case nlohmann::json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            ValueVector out;
            for (const auto& e : j)
                out.push_back(fromJson(e, depth + 1));
            return Value(std::move(out));
        }
        case nlohmann::json::value_t::object: {
            ValueMap out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                out.emplace(it.key(), fromJson(it.value(), depth + 1));
            }
            return Value(std::move(out));
        }
        default:
            return {};
    }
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
    float x = length(v["x"], parent.width, 0);
    float y = length(v["y"], parent.height, 0);
    const std::string corner = v["corner"].asString("bottomLeft");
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

Color3B color3(const Value& v, Color3B fallback) {
    const auto& a = v.asArray();
    if (a.size() < 3)
        return fallback;
    return {byte(a[0], fallback.r), byte(a[1], fallback.g), byte(a[2], fallback.b)};
}

Color4B color4(const Value& v, Color4B fallback) {
    const auto& a = v.asArray();
    if (a.size() < 3)
        return fallback;
    return {byte(a[0], fallback.r), byte(a[1], fallback.g), byte(a[2], fallback.b),
            a.size() > 3 ? byte(a[3], fallback.a) : std::uint8_t{255}};
}

}  // namespace engine::layout_values
