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

// XML's own four whitespace characters. std::isspace would also take form feeds and depend on the
// locale.
bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The parse options drop comments and processing instructions, so a child that is not an element
// is text or CDATA here.
bool isBlankText(pugi::xml_node node) {
    return trimmed(node.value()).empty();
}

// Each step returns false after recording the first fault in error_; values come back through
// an out parameter (GCC 12 misreports optional<Value> moves as uninitialised under sanitizers).
class Reader {
  public:
    // The source is kept only to turn offsets into line numbers, so it must be the text the
    // document was parsed from and stay alive as long as the reader.
    explicit Reader(std::string_view source) : source_(source) {}

    // Finds the single root element, then the single value inside it when the root is a plist
    // wrapper.
    bool document(const pugi::xml_document& doc, Value& out) {
        pugi::xml_node root;
        for (pugi::xml_node child : doc.children()) {
            if (child.type() == pugi::node_element) {
                if (root)
                    return fail(child, "more than one root element");
                root = child;
            } else if (child.type() == pugi::node_pcdata && !isBlankText(child)) {
                return fail(child, "text outside the root element");
            }
        }
        if (!root)
            return fail(doc, "no root element");
        // The wrapper is optional: a bare dict or array as the root is read as the value itself,
        // at depth 1 in both cases.
        if (std::string_view(root.name()) != "plist")
            return value(root, 1, out);

        pugi::xml_node held;
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_element) {
                if (held)
                    return fail(child, "<plist> holds more than one value");
                held = child;
            } else if (!isBlankText(child)) {
                return fail(child, "text directly inside <plist>");
            }
        }
        // An empty plist is valid and gives a null value, which callers can tell from a failure by
        // the return value.
        if (!held) {
            out = Value();
            return true;
        }
        return value(held, 1, out);
    }

    const std::string& error() const { return error_; }

  private:
    // Picks the reading by element name. Only dict and array check the depth, since they are the
    // ones that lead back here; a leaf inside the deepest allowed container is still accepted.
    bool value(pugi::xml_node node, int depth, Value& out) {
        std::string_view name = node.name();
        if (name == "dict")
            return dict(node, depth, out);
        if (name == "array")
            return array(node, depth, out);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        // A string keeps its outer whitespace: " a " stays as it is, whereas data written on an
        // indented line of its own loses the line breaks and spaces around it.
        if (name == "string" || name == "date" || name == "data") {
            std::string t;
            if (!text(node, t))
                return false;
            // Dates and base64 data are kept as written, minus the indentation around them.
            out = name == "string" ? Value(std::move(t)) : Value(std::string(trimmed(t)));
            return true;
        }
        if (name == "integer")
            return integer(node, out);
        if (name == "real")
            return real(node, out);
        if (name == "key")
            return fail(node, "<key> outside a <dict>");
        return fail(node, "unknown element <" + std::string(name) + ">");
    }

    // Reads children in pairs of key and value. An empty keyNode means a key is due, a set one
    // means its value is, and blank text between them is skipped.
    bool dict(pugi::xml_node node, int depth, Value& out) {
        // The outermost container has depth 1, so exactly kMaxDepth nested containers pass and the
        // next one is refused.
        if (depth > PropertyList::kMaxDepth)
            return tooDeep(node);
        ValueMap entries;
        std::string key;
        pugi::xml_node keyNode;  // set while a key waits for its value
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (!isBlankText(child))
                    return fail(child, "text directly inside <dict>");
                continue;
            }
            bool isKey = std::string_view(child.name()) == "key";
            if (!keyNode) {
                if (!isKey) {
                    return fail(child, "<" + std::string(child.name()) +
                                           "> in a <dict> where a <key> was expected");
                }
                if (!text(child, key))
                    return false;
                keyNode = child;
                continue;
            }
            // Two keys in a row: the fault is reported at the first one, the key left without a
            // value.
            if (isKey)
                return fail(keyNode, "<key> \"" + key + "\" has no value");
            Value item;
            if (!value(child, depth + 1, item))
                return false;
            // A repeated key replaces the earlier value, so the last one wins. The moved-from key
            // string is usable again because text() clears it before filling it.
            entries.insert_or_assign(std::move(key), std::move(item));
            keyNode = pugi::xml_node();
        }
        // The loop can end with a key still waiting, when it was the last child.
        if (keyNode)
            return fail(keyNode, "<key> \"" + key + "\" has no value");
        out = Value(std::move(entries));
        return true;
    }

    bool array(pugi::xml_node node, int depth, Value& out) {
        if (depth > PropertyList::kMaxDepth)
            return tooDeep(node);
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (!isBlankText(child))
                    return fail(child, "text directly inside <array>");
                continue;
            }
            // The slot is added first and filled in place. The reference stays valid meanwhile,
            // because nested containers grow vectors of their own.
            items.emplace_back();
            if (!value(child, depth + 1, items.back()))
                return false;
        }
        out = Value(std::move(items));
        return true;
    }

    bool integer(pugi::xml_node node, Value& out) {
        std::string t;
        if (!text(node, t))
            return false;
        // A number outside the 64-bit signed range fails to parse and is reported, not clamped.
        std::int64_t v = 0;
        if (!parseNumber(t, v))
            return fail(node, "bad <integer> \"" + t + "\"");
        out = Value(v);
        return true;
    }

    bool real(pugi::xml_node node, Value& out) {
        std::string t;
        if (!text(node, t))
            return false;
        // Exponents are accepted, so "1e3" gives 1000, and the decimal sign is a point whatever
        // the locale.
        double v = 0;
        if (!parseNumber(t, v))
            return fail(node, "bad <real> \"" + t + "\"");
        out = Value(v);
        return true;
    }

    // The whole text, after surrounding whitespace and one leading '+', must be the number.
    template <typename Number>
    static bool parseNumber(std::string_view text, Number& v) {
        std::string_view s = trimmed(text);
        // from_chars accepts a leading '-' but no '+', so the plus sign has to go first.
        if (!s.empty() && s.front() == '+')
            s.remove_prefix(1);
        // Parsing stops at the first character that does not fit. " +42 " is trimmed and stripped
        // to "42" and passes, while "12px" stops at 'p' and fails the test that the end was
        // reached.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return !s.empty() && ec == std::errc() && end == s.data() + s.size();
    }

    // The character data of a leaf element (text and CDATA pieces joined).
    bool text(pugi::xml_node node, std::string& out) {
        // Needed because dict() passes the same string for one key after another.
        out.clear();
        // Text broken up by a CDATA section arrives as several children, so the pieces are
        // appended. No children at all gives an empty string, which is a valid string or key but a
        // bad number.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                out += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(child, "element <" + std::string(child.name()) + "> inside <" +
                                       node.name() + ">");
            }
        }
        return true;
    }

    bool tooDeep(pugi::xml_node node) {
        return fail(node, "containers nested deeper than " +
                              std::to_string(PropertyList::kMaxDepth) + " levels");
    }

    // Always returns false, so callers can return its result directly. They all stop at once on
    // false, which is why the first message is never overwritten.
    bool fail(pugi::xml_node node, const std::string& message) {
        error_ = "line " + std::to_string(lineAt(node.offset_debug())) + ": " + message;
        return false;
    }

    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0)
            return 1;
        // Clamped so that the end iterator cannot pass the end of the source.
        auto end = source_.begin() + std::min<std::size_t>(offset, source_.size());
        return 1 + static_cast<int>(std::count(source_.begin(), end, '\n'));
    }

    std::string_view source_;
    std::string error_;
};

// Adds logging to parse(), which itself only reports through its error argument. The shown name is
// part of the log key, so different files are logged separately.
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

// Returns nullopt on failure and then fills error if one was given; on success error is left
// alone. A result can hold a null value, so test the optional before looking at the value.
std::optional<Value> PropertyList::parse(std::string_view xml, std::string* error) {
    auto report = [&](std::string message) -> std::optional<Value> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    // Blank input gets its own message before the XML parser sees it.
    if (trimmed(xml).empty())
        return report("line 1: empty document");

    // Nodes are handles into this document, so it has to live until the reader has finished.
    // load_buffer parses a copy and leaves the caller's text unchanged.
    pugi::xml_document doc;
    // Whitespace-only text is kept where it is the whole content, so <string> </string> is " ".
    pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    Reader reader(xml);
    if (!parsed) {
        // The parser's offset is turned into a line in the same way as in lineAt(), so both kinds
        // of message number lines from 1.
        int line = 1 + static_cast<int>(std::count(
                           xml.begin(),
                           xml.begin() + std::min<std::size_t>(parsed.offset, xml.size()), '\n'));
        return report("line " + std::to_string(line) + ": not well-formed XML (" +
                      parsed.description() + ")");
    }
    Value v;
    if (!reader.document(doc, v))
        return report(reader.error());
    return v;
}

// Looks the name up through Resources. Refused name, missing file and bad content all return
// nullopt, with the reason in the log.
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
    // The message shows both the name asked for and the path it resolved to, which tells apart
    // files of one name in different folders.
    return parseNamed(*bytes, "\"" + name + "\" (" + Resources::instance().fullPathFor(name) + ")");
}

// Takes the path as given, without the name check or the search that loadFile does.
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
