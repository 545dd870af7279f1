/*
 * Turns the grid and the tray pieces into the texts of a saved game and reads them back. The
 * writers check nothing. The parsers do: a text of the wrong form gives nullopt, and the indices
 * they return are in range, apart from kNoSquare for an empty cell.
 */
#include "Game1010/BlockSaveText.h"

#include <climits>
#include <cstdlib>
#include <vector>

bool isBlockColorIndex(int colorIndex) {
    return colorIndex >= 0 && colorIndex < kBlockColorCount;
}

std::string blockMapText(const GridColors& colors) {
    std::string text;
    text.reserve(kGridCellCount);
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            const int color = colors[gridIndex(x, y)];
            // One character per cell holds only while colours are single digits; a two-digit
            // colour would lengthen the text and parseBlockMapText would refuse it.
            text += color == kNoSquare ? std::string("x") : std::to_string(color);
        }
    }
    return text;
}

std::optional<GridColors> parseBlockMapText(const std::string& text) {
    if (text.size() != static_cast<std::size_t>(kGridCellCount))
        return std::nullopt;
    GridColors colors;
    colors.fill(kNoSquare);
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            // '3' gives 3, while 'x' gives 120 - 48 = 72, which is no colour, so the cell keeps
            // the kNoSquare of the fill.
            const int color = text[mapTextIndex(x, y)] - '0';
            if (isBlockColorIndex(color))
                colors[gridIndex(x, y)] = color;
        }
    }
    return colors;
}

std::string blockPieceText(int shapeIndex, int colorIndex) {
    return std::to_string(shapeIndex) + "," + std::to_string(colorIndex);
}

namespace {

// atoi's reading without its undefined overflow: out-of-range values saturate.
int toInt(const std::string& field) {
    // strtol itself saturates at the limits of long; the tests below matter where long is wider
    // than int.
    const long value = std::strtol(field.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    // "13,4" gives "13" and "4"; ",4" gives an empty first field, which toInt reads as 0; "13,,4"
    // gives three fields, which parseBlockPieceText refuses.
    while (begin < text.size()) {
        const std::size_t comma = text.find(',', begin);
        if (comma == std::string::npos) {
            fields.push_back(text.substr(begin));
            break;
        }
        fields.push_back(text.substr(begin, comma - begin));
        begin = comma + 1;
    }
    return fields;
}

}  // namespace

std::optional<SavedPiece> parseBlockPieceText(const std::string& text) {
    const std::vector<std::string> fields = splitAtCommas(text);
    if (fields.size() != 2)
        return std::nullopt;
    const SavedPiece piece{toInt(fields[0]), toInt(fields[1])};
    if (!isBlockShapeIndex(piece.shapeIndex) || !isBlockColorIndex(piece.colorIndex))
        return std::nullopt;
    return piece;
}
