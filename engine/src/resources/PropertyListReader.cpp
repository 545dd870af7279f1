// Reading XML property lists. pugixml builds the element tree without recursion; the walk below
// recurses once per container level and stops at PropertyList::kMaxDepth, so a deeply nested
// document costs memory proportional to its size and never the stack.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool isBlankText(pugi::xml_node node) {
    return trimmed(node.value()).empty();
}

class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    std::optional<Value> document(const pugi::xml_document& doc) {
        pugi::xml_node root;
        for (pugi::xml_node child : doc.children()) {
            if (child.type() == pugi::node_element) {
                if (root) return fail(child, "more than one root element");
                root = child;
            } else if (child.type() == pugi::node_pcdata && !isBlankText(child)) {
                return fail(child, "text outside the root element");
            }
        }
        if (!root) return fail(doc, "no root element");
        if (std::string_view(root.name()) != "plist") return value(root, 1);

        pugi::xml_node held;
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_element) {
                if (held) return fail(child, "<plist> holds more than one value");
                held = child;
            } else if (!isBlankText(child)) {
                return fail(child, "text directly inside <plist>");
            }
        }
        if (!held) return Value();
        return value(held, 1);
    }

    const std::string& error() const { return error_; }

private:
    std::optional<Value> value(pugi::xml_node node, int depth) {
        std::string_view name = node.name();
        if (name == "dict") return dict(node, depth);
        if (name == "array") return array(node, depth);
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        if (name == "string" || name == "date" || name == "data") {
            std::optional<std::string> t = text(node);
            if (!t) return std::nullopt;
            // Dates and base64 data are kept as written, minus the indentation around them.
            if (name != "string") return Value(std::string(trimmed(*t)));
            return Value(std::move(*t));
        }
        if (name == "integer") return integer(node);
        if (name == "real") return real(node);
        if (name == "key") return fail(node, "<key> outside a <dict>");
        return fail(node, "unknown element <" + std::string(name) + ">");
    }

    std::optional<Value> dict(pugi::xml_node node, int depth) {
        if (depth > PropertyList::kMaxDepth) return tooDeep(node);
        ValueMap entries;
        std::optional<std::string> pendingKey;
        pugi::xml_node keyNode;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (!isBlankText(child)) return fail(child, "text directly inside <dict>");
                continue;
            }
            if (!pendingKey) {
                if (std::string_view(child.name()) != "key") {
                    return fail(child, "<" + std::string(child.name()) +
                                           "> in a <dict> where a <key> was expected");
                }
                pendingKey = text(child);
                if (!pendingKey) return std::nullopt;
                keyNode = child;
                continue;
            }
            if (std::string_view(child.name()) == "key") {
                return fail(keyNode, "<key> \"" + *pendingKey + "\" has no value");
            }
            std::optional<Value> v = value(child, depth + 1);
            if (!v) return std::nullopt;
            entries.insert_or_assign(std::move(*pendingKey), std::move(*v));
            pendingKey.reset();
        }
        if (pendingKey) return fail(keyNode, "<key> \"" + *pendingKey + "\" has no value");
        return Value(std::move(entries));
    }

    std::optional<Value> array(pugi::xml_node node, int depth) {
        if (depth > PropertyList::kMaxDepth) return tooDeep(node);
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (!isBlankText(child)) return fail(child, "text directly inside <array>");
                continue;
            }
            std::optional<Value> v = value(child, depth + 1);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
        }
        return Value(std::move(items));
    }

    std::optional<Value> integer(pugi::xml_node node) {
        std::optional<std::string> t = text(node);
        if (!t) return std::nullopt;
        std::string_view s = trimmed(*t);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        std::int64_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
            return fail(node, "bad <integer> \"" + *t + "\"");
        }
        return Value(v);
    }

    std::optional<Value> real(pugi::xml_node node) {
        std::optional<std::string> t = text(node);
        if (!t) return std::nullopt;
        std::string_view s = trimmed(*t);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
            return fail(node, "bad <real> \"" + *t + "\"");
        }
        return Value(v);
    }

    // The character data of a leaf element (text and CDATA pieces joined).
    std::optional<std::string> text(pugi::xml_node node) {
        std::string out;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                out += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(child, "element <" + std::string(child.name()) + "> inside <" +
                                       node.name() + ">");
            }
        }
        return out;
    }

    std::nullopt_t tooDeep(pugi::xml_node node) {
        return fail(node, "containers nested deeper than " +
                              std::to_string(PropertyList::kMaxDepth) + " levels");
    }

    std::nullopt_t fail(pugi::xml_node node, const std::string& message) {
        error_ = "line " + std::to_string(lineAt(node.offset_debug())) + ": " + message;
        return std::nullopt;
    }

    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 1;
        auto end = source_.begin() + std::min<std::size_t>(offset, source_.size());
        return 1 + static_cast<int>(std::count(source_.begin(), end, '\n'));
    }

    std::string_view source_;
    std::string error_;
};

std::optional<Value> parseNamed(std::string_view xml, const std::string& shownName) {
    std::string error;
    std::optional<Value> v = PropertyList::parse(xml, &error);
    if (!v) {
        logOnce(LogLevel::Error, "resources.plist:" + shownName,
                "cannot load property list " + shownName + ": " + error);
    }
    return v;
}

}  // namespace

std::optional<Value> PropertyList::parse(std::string_view xml, std::string* error) {
    auto report = [&](std::string message) -> std::optional<Value> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (trimmed(xml).empty()) return report("line 1: empty document");

    pugi::xml_document doc;
    // Whitespace-only text is kept where it is the whole content, so <string> </string> is " ".
    pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    Reader reader(xml);
    if (!parsed) {
        int line = 1 + static_cast<int>(std::count(
                           xml.begin(), xml.begin() + std::min<std::size_t>(parsed.offset, xml.size()),
                           '\n'));
        return report("line " + std::to_string(line) + ": not well-formed XML (" +
                      parsed.description() + ")");
    }
    std::optional<Value> v = reader.document(doc);
    if (!v) return report(reader.error());
    return v;
}

std::optional<Value> PropertyList::loadFile(const std::string& name) {
    if (!Resources::isSafeName(name)) {
        Resources::instance().fullPathFor(name);  // logs the refusal once
        return std::nullopt;
    }
    std::optional<std::string> bytes = Resources::instance().readFile(name);
    if (!bytes) {
        logOnce(LogLevel::Error, "resources.plist:\"" + name + "\"",
                "cannot load property list \"" + name +
                    "\": no such file below the resource roots and search paths");
        return std::nullopt;
    }
    return parseNamed(*bytes, "\"" + name + "\" (" + Resources::instance().fullPathFor(name) + ")");
}

std::optional<Value> PropertyList::loadFileAtPath(const std::string& path) {
    std::optional<std::string> bytes = Resources::readFileAtPath(path);
    if (!bytes) {
        logOnce(LogLevel::Error, "resources.plist:" + path,
                "cannot load property list " + path + ": cannot read the file");
        return std::nullopt;
    }
    return parseNamed(*bytes, path);
}

}  // namespace engine
