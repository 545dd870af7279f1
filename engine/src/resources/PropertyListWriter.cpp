// Writing Value trees as XML property lists (asset tools and tests).
#include <charconv>
#include <cmath>

#include "engine/resources/PropertyList.h"

namespace engine {
namespace {

// Copies byte by byte, so the bytes of a multi-byte UTF-8 character reach the default branch
// unchanged. "a<b&c" becomes "a&lt;b&amp;c".
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // A bare CR would be turned into LF by any XML reader.
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

// std::to_chars writes the shortest digits that read back as the same double and ignores the
// locale, so 0.1 gives "0.1" and never a decimal comma. NaN is handled first so that its sign or
// payload cannot alter the spelling.
void appendReal(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "nan";
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    // If the conversion fails, the range is empty and nothing is appended.
    out.append(buffer, ec == std::errc() ? end : buffer);
}

// Only the text is escaped. The tag goes out as it is, so it must already be a valid element name.
void appendLeaf(std::string& out, const char* tag, const std::string& text) {
    out += '<';
    out += tag;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += tag;
    out += ">\n";
}

// Writes one value with its own indentation and closing newline, so a caller must not be in the
// middle of a line. Recursion goes as deep as the tree is nested.
void appendValue(std::string& out, const Value& v, int indent) {
    out.append(static_cast<std::size_t>(indent), '\t');
    switch (v.type()) {
        case Value::Type::Null:
            // Null inside a container becomes an empty string element, so the output no longer
            // tells it from "".
            out += "<string/>\n";
            break;
        case Value::Type::Bool:
            out += v.asBool() ? "<true/>\n" : "<false/>\n";
            break;
        case Value::Type::Integer:
            appendLeaf(out, "integer", std::to_string(v.asInt()));
            break;
        case Value::Type::Real:
            out += "<real>";
            appendReal(out, v.asDouble());
            out += "</real>\n";
            break;
        case Value::Type::String:
            appendLeaf(out, "string", v.asString());
            break;
        case Value::Type::Array:
            if (v.asArray().empty()) {
                out += "<array/>\n";
                break;
            }
            out += "<array>\n";
            for (const Value& item : v.asArray())
                appendValue(out, item, indent + 1);
            out.append(static_cast<std::size_t>(indent), '\t');
            out += "</array>\n";
            break;
        case Value::Type::Dict:
            if (v.asDict().empty()) {
                out += "<dict/>\n";
                break;
            }
            out += "<dict>\n";
            // A dict is a flat run of key and value siblings, so both stand one level deeper than
            // the dict tag.
            for (const auto& [key, item] : v.asDict()) {
                out.append(static_cast<std::size_t>(indent + 1), '\t');
                appendLeaf(out, "key", key);
                appendValue(out, item, indent + 1);
            }
            out.append(static_cast<std::size_t>(indent), '\t');
            out += "</dict>\n";
            break;
    }
}

}  // namespace

// A null root gives an empty plist element, unlike a nested null. Otherwise the root value starts
// at indent 0, level with the plist tag.
std::string PropertyList::toXml(const Value& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (value.isNull())
        return out + "<plist version=\"1.0\"/>\n";
    out += "<plist version=\"1.0\">\n";
    appendValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
