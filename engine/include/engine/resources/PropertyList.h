#pragma once
// XML property lists read into and written from a Value tree.
//
// Accepted form: a <plist> root holding one value (or a bare value element as the root), where a
// value is <dict> (alternating <key> and value children), <array>, <string>, <integer>, <real>,
// <true/>, <false/>, <date> or <data>. Dates and data stay text (String values). Containers nest
// at most PropertyList::kMaxDepth deep; deeper documents are refused rather than walked.
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

class PropertyList {
  public:
    static constexpr int kMaxDepth = 256;

    // The value held by `xml`, or nullopt with a one-line reason ("line 3: ...") in `error`.
    // An empty <plist/> gives a Null value. Logs nothing.
    static std::optional<Value> parse(std::string_view xml, std::string* error = nullptr);

    // Reads `name` through Resources::fullPathFor and parses it. A missing or bad file gives
    // nullopt and one log line per name that says which file and why.
    static std::optional<Value> loadFile(const std::string& name);
    // Same for a trusted path (tools, engine-internal files); not checked against the roots.
    static std::optional<Value> loadFileAtPath(const std::string& path);

    // A complete document (declaration and <plist> root) that parse() reads back to `value`.
    // Dict keys come out sorted; Null is written as an empty <plist/> at the top and as an empty
    // <string/> inside containers; reals use the shortest text that reads back exactly.
    static std::string toXml(const Value& value);
};

}  // namespace engine
