#pragma once
// Boards drawn as text for the lines tests: one string per row, the top row first and row 0
// last, x from the left. '.' is an empty cell, '0' .. '4' a colour, 'A' the any-colour joker
// (11), 'C' the colour-clearing joker (12).
#include <string>
#include <vector>

#include "Game5/GemTypes.h"

namespace lines_tests {

using Picture = std::vector<std::string>;

inline int typeOf(char c) {
    switch (c) {
        case 'A':
            return kGemAnyColour;
        case 'C':
            return kGemClearsColour;
        case '.':
            return kNoGem;
        default:
            return c - '0';
    }
}

inline char charOf(int type) {
    switch (type) {
        case kGemAnyColour:
            return 'A';
        case kGemClearsColour:
            return 'C';
        case kNoGem:
            return '.';
        default:
            return static_cast<char>('0' + type);
    }
}

inline GemTypeGrid gridOf(const Picture& picture) {
    GemTypeGrid grid = emptyGemTypeGrid();
    const int rows = static_cast<int>(picture.size());
    for (int row = 0; row < rows; ++row) {
        const int y = rows - 1 - row;
        for (int x = 0; x < static_cast<int>(picture[row].size()); ++x)
            grid[x][y] = typeOf(picture[row][x]);
    }
    return grid;
}

// The bottom `rows` rows of the grid, as gridOf reads them, with trailing empties cut.
inline Picture pictureOf(const GemTypeGrid& grid, int rows) {
    Picture picture;
    for (int y = rows - 1; y >= 0; --y) {
        std::string line;
        for (int x = 0; x < kLinesBoardSize; ++x)
            line += charOf(grid[x][y]);
        line.erase(line.find_last_not_of('.') + 1);
        picture.push_back(line);
    }
    return picture;
}

}  // namespace lines_tests
