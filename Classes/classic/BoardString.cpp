/*
 * Converts a classic board to its saved text and back. The trip is not exact for removed cells: a
 * pending -2 is written as it is but read back as kCellEmpty.
 */
#include "classic/BoardString.h"

#include <charconv>
#include <string_view>

std::string boardToString(const BoardCells& cells) {
    std::string text;
    text.reserve(cells.size() * 3);
    for (int value : cells) {
        text += std::to_string(value);
        text += ',';
    }
    return text;
}

namespace {

// The colour a token stands for, or kCellEmpty.
int colourOf(std::string_view token) {
    int value = 0;
    const char* end = token.data() + token.size();
    auto [stop, error] = std::from_chars(token.data(), end, value);
    // from_chars stops at the first character it cannot use, so "4x" fails the end test; " 4" and
    // "+4" fail outright, as does a number too large for int.
    if (error != std::errc() || stop != end || token.empty())
        return kCellEmpty;
    return value >= 0 && value < kNumGemColours ? value : kCellEmpty;
}

}  // namespace

BoardCells boardFromString(const std::string& text) {
    BoardCells cells;
    cells.fill(kCellEmpty);
    std::string_view rest(text);
    for (int i = 0; i < kNumTotalGems && !rest.empty(); ++i) {
        const size_t comma = rest.find(',');
        const std::string_view token = rest.substr(0, comma);
        cells[i] = colourOf(token);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return cells;
}
