#pragma once
// The text BMFont format read into plain data (docs/resource-formats.md). The parser takes any
// bytes: lines it cannot use are skipped and listed in `problems`, the rest is kept.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::text {

// Where a glyph's picture sits: a page and the rectangle's top-left corner, in page pixels.
struct GlyphPlace {
    int page = 0;
    int x = 0, y = 0;
};

// Metrics in pixels of the page pictures; y runs down from the line's top.
struct BitmapGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // rectangle in the page
    int xOffset = 0, yOffset = 0;             // from the pen position and the line's top
    int xAdvance = 0;
    int page = 0;
    // The same picture again on a small page of common characters ("copy" lines), or page -1.
    GlyphPlace copy{-1, 0, 0};
};

struct BitmapFontData {
    int lineHeight = 0;  // from "common"; when absent, the tallest glyph's bottom
    int base = 0;
    std::map<int, std::string> pages;  // page id -> picture file name as written
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    std::unordered_map<std::uint64_t, int> kernings;  // (first << 32 | second) -> pixels
    // "line 7: char: x is not a number", one per skipped line (at most kMaxProblems).
    std::vector<std::string> problems;

    static constexpr std::size_t kMaxProblems = 50;

    const BitmapGlyph* glyph(char32_t c) const;
    int kerning(char32_t first, char32_t second) const;
};

BitmapFontData parseBitmapFont(std::string_view text);

}  // namespace engine::text
