/*
 * Builds the text by recursion, so a test can compare a whole nested tree as one string: scalars
 * end the recursion, while arrays and dicts wrap the text of their children.
 */
#pragma once
// A compact text form of a Value for test expectations: {a:1,b:[true,"x",2.5r]} (reals carry an
// "r" so 2 and 2.0 differ; Null is "null").
#include <charconv>
#include <string>

#include "engine/base/Value.h"

namespace resources_test {

inline std::string valueText(const engine::Value& v) {
    using Type = engine::Value::Type;
    switch (v.type()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return v.asBool() ? "true" : "false";
        case Type::Integer:
            return std::to_string(v.asInt());
        case Type::Real: {
            char buffer[64];
            // Writes the shortest digits that read back as the same double, whatever the locale:
            // 2.0 gives "2" and so "2r".
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.asDouble());
            return std::string(buffer, ec == std::errc() ? end : buffer) + "r";
        }
        case Type::String:
            // Quotes inside the string are not escaped.
            return "\"" + v.asString() + "\"";
        case Type::Array: {
            std::string out = "[";
            for (const auto& item : v.asArray()) {
                // The opening bracket is already one character, so a comma is added only from the
                // second item on.
                if (out.size() > 1)
                    out += ",";
                out += valueText(item);
            }
            return out + "]";
        }
        case Type::Dict: {
            std::string out = "{";
            for (const auto& [key, item] : v.asDict()) {
                if (out.size() > 1)
                    out += ",";
                out += key + ":" + valueText(item);
            }
            return out + "}";
        }
    }
    return "?";
}

}  // namespace resources_test
