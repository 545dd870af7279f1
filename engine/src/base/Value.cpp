/*
 * Reads a variant value as whichever type the caller asks for, without failing on a mismatch. The
 * scalar readers switch on the stored type, convert what they can and otherwise return the
 * caller's fallback. asArray and asDict return shared empty containers instead, and operator[]
 * returns a shared null for a missing key, so lookups such as v["a"]["b"] can be chained without
 * checks.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {
// These live at namespace scope because the readers return references to them; a local object
// would be gone by the time the caller looked.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNull;
}  // namespace

bool Value::asBool(bool fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<std::int64_t>(data_) != 0;
        case Type::Real:
            return std::get<double>(data_) != 0;
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            // Only these exact spellings count. "TRUE" gives the fallback, and so does "2",
            // although the integer 2 reads as true.
            if (s == "true" || s == "YES" || s == "yes" || s == "1")
                return true;
            if (s == "false" || s == "NO" || s == "no" || s == "0")
                return false;
            return fallback;
        }
        default:
            return fallback;
    }
}

std::int64_t Value::asInt(std::int64_t fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<std::int64_t>(data_);
        case Type::Real: {
            // Truncated toward zero; beyond the integer range the nearest end of it, so that no
            // outside number makes the conversion undefined.
            const double v = std::get<double>(data_);
            if (std::isnan(v))
                return fallback;
            // 0x1p63 is one above the largest 64-bit integer and exact as a double, which that
            // integer is not, so the test is >=. The lower end, -0x1p63, does fit, so below it is
            // a plain <.
            if (v >= 0x1p63)
                return std::numeric_limits<std::int64_t>::max();
            if (v < -0x1p63)
                return std::numeric_limits<std::int64_t>::min();
            return static_cast<std::int64_t>(v);
        }
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            char* end = nullptr;
            long long v = std::strtoll(s.c_str(), &end, 10);
            // strtoll takes a leading number and ignores the rest, so "12px" gives 12; a number
            // out of range gives the nearest end. With no number at the front, end stays at the
            // start of the text and the fallback is returned.
            return (end && end != s.c_str()) ? v : fallback;
        }
        default:
            return fallback;
    }
}

double Value::asDouble(double fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            char* end = nullptr;
            // strtod also understands exponents, so "1e3" is 1000 here but 1 in asInt.
            double v = std::strtod(s.c_str(), &end);
            return (end && end != s.c_str()) ? v : fallback;
        }
        default:
            return fallback;
    }
}

std::string Value::asString(const std::string& fallback) const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(data_);
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Type::Real:
            // std::to_string writes six decimals, so 0.5 becomes "0.500000".
            return std::to_string(std::get<double>(data_));
        default:
            return fallback;
    }
}

const ValueVector& Value::asArray() const {
    if (type() == Type::Array)
        return *std::get<std::shared_ptr<ValueVector>>(data_);
    return kEmptyVector;
}

const ValueMap& Value::asDict() const {
    if (type() == Type::Dict)
        return *std::get<std::shared_ptr<ValueMap>>(data_);
    return kEmptyMap;
}

const Value& Value::operator[](const std::string& key) const {
    const auto& m = asDict();
    auto it = m.find(key);
    return it == m.end() ? kNull : it->second;
}

bool Value::has(const std::string& key) const {
    return asDict().count(key) != 0;
}

}  // namespace engine
