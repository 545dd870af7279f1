#pragma once
// A loosely typed value tree, as property lists and layout files hold them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
  public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::make_shared<ValueVector>(std::move(v))) {}
    Value(ValueMap v) : data_(std::make_shared<ValueMap>(std::move(v))) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions are lenient: numbers convert between each other and from numeric strings;
    // anything else gives the fallback. A real becomes an integer truncated toward zero and
    // clamped to the integer range (NaN gives the fallback).
    bool asBool(bool fallback = false) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    std::string asString(const std::string& fallback = {}) const;

    // Empty containers when the value is of another type.
    const ValueVector& asArray() const;
    const ValueMap& asDict() const;
    // Member of a dict, or a Null value.
    const Value& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string,
                 std::shared_ptr<ValueVector>, std::shared_ptr<ValueMap>>
        data_;
};

}  // namespace engine
