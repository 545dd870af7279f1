// Fuzz entry for the property-list reader (libFuzzer). Not part of the test programs; see
// docs/resources.md for the build line. Checks that any input is either refused or read into a
// tree that the writer turns into a document that reads back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/resources/PropertyList.h"

namespace {

bool sameTree(const engine::Value& a, const engine::Value& b) {
    using Type = engine::Value::Type;
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
        case Type::Null:
            return true;
        case Type::Bool:
            return a.asBool() == b.asBool();
        case Type::Integer:
            return a.asInt() == b.asInt();
        case Type::Real: {
            double x = a.asDouble(), y = b.asDouble();
            return x == y || (x != x && y != y);  // NaN reads back as NaN
        }
        case Type::String:
            return a.asString() == b.asString();
        case Type::Array: {
            const auto &x = a.asArray(), &y = b.asArray();
            if (x.size() != y.size())
                return false;
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (!sameTree(x[i], y[i]))
                    return false;
            }
            return true;
        }
        case Type::Dict: {
            const auto &x = a.asDict(), &y = b.asDict();
            if (x.size() != y.size())
                return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                if (i->first != j->first || !sameTree(i->second, j->second))
                    return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::Value> value = engine::PropertyList::parse(xml, &error);
    if (!value) {
        if (error.empty())
            std::abort();  // every refusal says why
        return 0;
    }
    std::optional<engine::Value> again =
        engine::PropertyList::parse(engine::PropertyList::toXml(*value), &error);
    if (!again || !sameTree(*value, *again))
        std::abort();
    return 0;
}
