/*
 * Parses the text form of a bitmap font into glyphs, pages and kerning pairs, and looks them up.
 * Parser::run() cuts the text at newlines, tokenize() splits a line into a tag and key-value
 * pairs, and the tag picks the method that reads the fields through a FieldReader. One error
 * string travels along that path: the methods read into locals and touch font_ only while it is
 * empty, so an unusable line leaves no half-written values. The error then becomes a numbered
 * problem and parsing goes on with the next line.
 */
#include "text/BitmapFontData.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace engine::text {
namespace {

// Limits that keep a damaged file from producing absurd geometry or memory use.
constexpr int kMaxPixels = 1 << 16;
// Inclusive, like the other limits: page 1023 is accepted, 1024 is out of range.
constexpr int kMaxPageId = 1023;
constexpr long kMaxCodePoint = 0x10FFFF;

std::uint64_t kerningKey(char32_t first, char32_t second) {
    // The first character fills the upper 32 bits, so order counts: (65, 86) gives 0x4100000056,
    // (86, 65) gives 0x5600000041. The cast comes before the shift because shifting a 32-bit value
    // by 32 is undefined.
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// One "tag key=value key="quoted value"" line.
struct Line {
    // Views into the parsed text, valid only while that text lives; whatever the font keeps is
    // copied into a string.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    // The first match wins when a key is repeated: "x=1 x=2" reads as 1.
    std::optional<std::string_view> find(std::string_view key) const {
        for (const auto& [k, v] : pairs) {
            if (k == key)
                return v;
        }
        return std::nullopt;
    }
};

// The carriage return counts as blank because run() cuts at '\n' only; otherwise the last number
// on a CRLF line would end in '\r' and be refused.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// `page id=0 file="a b.png"` gives the tag "page" and the pairs id/0 and file/a b.png. No blanks
// are allowed around '=': in "id = 5" the "id" is dropped as a bare word, and a later
// require("id") reports it missing.
Line tokenize(std::string_view text) {
    Line line;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    const std::size_t tagStart = i;
    while (i < text.size() && !isBlank(text[i]))
        ++i;
    line.tag = text.substr(tagStart, i - tagStart);
    while (true) {
        skipBlanks();
        if (i >= text.size())
            break;
        const std::size_t keyStart = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != '=')
            ++i;
        std::string_view key = text.substr(keyStart, i - keyStart);
        if (i >= text.size() || text[i] != '=')
            continue;  // a bare word: ignored
        ++i;
        std::string_view value;
        // Inside quotes blanks and '=' belong to the value. There is no escape character, so the
        // next quote ends it.
        if (i < text.size() && text[i] == '"') {
            const std::size_t valueStart = ++i;
            while (i < text.size() && text[i] != '"')
                ++i;
            value = text.substr(valueStart, i - valueStart);
            if (i < text.size())
                ++i;  // the closing quote; an unclosed one runs to the end
        } else {
            const std::size_t valueStart = i;
            while (i < text.size() && !isBlank(text[i]))
                ++i;
            value = text.substr(valueStart, i - valueStart);
        }
        line.pairs.emplace_back(key, value);
    }
    return line;
}

// Reads integer fields of one line; the first bad one makes the whole line unusable.
class FieldReader {
  public:
    FieldReader(const Line& line, std::string& error) : line_(line), error_(error) {}

    // Leaves `out` as is when the key is absent.
    void read(std::string_view key, int& out, long minimum, long maximum) {
        if (!error_.empty())
            return;
        auto value = line_.find(key);
        if (!value)
            return;
        long parsed = 0;
        const char* first = value->data();
        const char* last = first + value->size();
        auto [end, ec] = std::from_chars(first, last, parsed);
        // The whole value has to be consumed, so "12px", "+5" and an empty value are refused,
        // while "-5" passes. A number too big for long ends here too.
        if (ec != std::errc() || end != last) {
            error_ = std::string(key) + " is not a number";
        } else if (parsed < minimum || parsed > maximum) {
            error_ = std::string(key) + " is out of range";
        } else {
            // The cast loses nothing, since the limits passed in this file all fit an int.
            out = static_cast<int>(parsed);
        }
    }
    // Called before read(), which accepts an absent key silently: without it a "char" line with no
    // id would define character 0.
    void require(std::string_view key) {
        if (error_.empty() && !line_.find(key))
            error_ = std::string(key) + " is missing";
    }

  private:
    const Line& line_;
    std::string& error_;
};

class Parser {
  public:
    // Serves one text per Parser, since the result is moved out at the end. Blank lines count too,
    // so the numbers in the problems match a text editor's.
    BitmapFontData run(std::string_view text) {
        std::size_t lineNumber = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            ++lineNumber;
            parseLine(lineNumber, text.substr(start, end - start));
            start = end + 1;
        }
        // Without a usable line height, the lowest glyph bottom stands in: glyphs with yOffset 3
        // and height 20, and yOffset 10 and height 16, give max(23, 26) = 26. It waits for the
        // last line because it needs every glyph.
        if (font_.lineHeight <= 0) {
            for (const auto& [id, g] : font_.glyphs) {
                font_.lineHeight = std::max(font_.lineHeight, g.yOffset + g.height);
            }
        }
        return std::move(font_);
    }

  private:
    void parseLine(std::size_t number, std::string_view text) {
        const Line line = tokenize(text);
        std::string error;
        if (line.tag.empty() || line.tag == "info" || line.tag == "chars" ||
            line.tag == "kernings") {
            // Nothing we need: counts in "chars"/"kernings" are not trusted anyway.
        } else if (line.tag == "common") {
            parseCommon(line, error);
        } else if (line.tag == "page") {
            parsePage(line, error);
        } else if (line.tag == "char") {
            parseChar(line, error);
        } else if (line.tag == "kerning") {
            parseKerning(line, error);
        } else if (line.tag == "copy") {
            parseCopy(line, error);
        } else {
            // Cut to 32 bytes, so that a file that is not text cannot flood the log with one huge
            // word.
            error = "unknown line kind \"" + std::string(line.tag.substr(0, 32)) + "\"";
        }
        // Past the limit only the messages are dropped; the lines themselves are still parsed.
        if (!error.empty() && font_.problems.size() < BitmapFontData::kMaxProblems) {
            font_.problems.push_back("line " + std::to_string(number) + ": " + error);
        }
    }

    void parseCommon(const Line& line, std::string& error) {
        // Starts from the current values, so a key absent from this line keeps what the font
        // already has.
        int lineHeight = font_.lineHeight, base = font_.base;
        FieldReader fields(line, error);
        fields.read("lineHeight", lineHeight, 0, kMaxPixels);
        fields.read("base", base, -kMaxPixels, kMaxPixels);
        if (!error.empty())
            return;
        font_.lineHeight = lineHeight;
        font_.base = base;
    }

    void parsePage(const Line& line, std::string& error) {
        int id = 0;
        FieldReader fields(line, error);
        fields.require("id");
        fields.read("id", id, 0, kMaxPageId);
        if (!error.empty())
            return;
        auto file = line.find("file");
        if (!file || file->empty()) {
            error = "page " + std::to_string(id) + " names no file";
        } else if (!font_.pages.emplace(id, std::string(*file)).second) {
            error = "page " + std::to_string(id) + " is defined twice; the first one is kept";
        }
    }

    // Only the id is required; an absent field keeps the default of BitmapGlyph.
    void parseChar(const Line& line, std::string& error) {
        int id = 0;
        BitmapGlyph g;
        FieldReader fields(line, error);
        fields.require("id");
        fields.read("id", id, 0, kMaxCodePoint);
        fields.read("x", g.x, 0, kMaxPixels);
        fields.read("y", g.y, 0, kMaxPixels);
        fields.read("width", g.width, 0, kMaxPixels);
        fields.read("height", g.height, 0, kMaxPixels);
        fields.read("xoffset", g.xOffset, -kMaxPixels, kMaxPixels);
        fields.read("yoffset", g.yOffset, -kMaxPixels, kMaxPixels);
        fields.read("xadvance", g.xAdvance, -kMaxPixels, kMaxPixels);
        fields.read("page", g.page, 0, kMaxPageId);
        if (!error.empty())
            return;
        if (!font_.glyphs.emplace(static_cast<char32_t>(id), g).second) {
            error = "character " + std::to_string(id) + " is defined twice; the first one is kept";
        }
    }

    // "copy id=65 x=10 y=0 page=1": character 65's picture is also at (10, 0) on page 1. It
    // follows the character's own line.
    void parseCopy(const Line& line, std::string& error) {
        int id = 0;
        GlyphPlace place;
        FieldReader fields(line, error);
        fields.require("id");
        fields.require("page");
        fields.read("id", id, 0, kMaxCodePoint);
        fields.read("x", place.x, 0, kMaxPixels);
        fields.read("y", place.y, 0, kMaxPixels);
        fields.read("page", place.page, 0, kMaxPageId);
        if (!error.empty())
            return;
        // Looks only at characters read so far, hence the rule that a copy follows its character's
        // line.
        auto it = font_.glyphs.find(static_cast<char32_t>(id));
        if (it == font_.glyphs.end()) {
            error = "copy of character " + std::to_string(id) + ", which no line before defines";
        } else if (it->second.copy.page >= 0) {
            // A page of 0 or more marks a copy already set; the lower limit of 0 above keeps a
            // parsed copy from looking unset.
            error = "character " + std::to_string(id) + " is copied twice; the first one is kept";
        } else {
            it->second.copy = place;
        }
    }

    void parseKerning(const Line& line, std::string& error) {
        int first = 0, second = 0, amount = 0;
        FieldReader fields(line, error);
        fields.require("first");
        fields.require("second");
        fields.require("amount");
        fields.read("first", first, 0, kMaxCodePoint);
        fields.read("second", second, 0, kMaxCodePoint);
        fields.read("amount", amount, -kMaxPixels, kMaxPixels);
        if (!error.empty())
            return;
        // Unlike pages and characters, a repeated pair is no problem here: the last amount
        // replaces the earlier one.
        font_.kernings[kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
            amount;
    }

    BitmapFontData font_;
};

}  // namespace

const BitmapGlyph* BitmapFontData::glyph(char32_t c) const {
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFontData::kerning(char32_t first, char32_t second) const {
    // Spares fonts without kerning the key and the search. An unknown pair gives 0 as well, so
    // callers can add the result unconditionally.
    if (kernings.empty())
        return 0;
    auto it = kernings.find(kerningKey(first, second));
    return it == kernings.end() ? 0 : it->second;
}

BitmapFontData parseBitmapFont(std::string_view text) {
    return Parser().run(text);
}

}  // namespace engine::text
