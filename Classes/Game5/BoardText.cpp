/*
 * Turns a grid of ball types into comma-separated text and reads such text back as a flat list of
 * numbers. No coordinates are written, so writer and reader depend on the same cell order. The
 * reader does not check that a number is a known type, and a short text simply gives a short list.
 */
#include "Game5/BoardText.h"

#include <climits>
#include <cstdio>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int readInteger(std::string_view piece) {
    std::size_t i = 0;
    while (i < piece.size() && isBlank(piece[i]))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) {
        negative = piece[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        value = value * 10 + (piece[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;  // stays clamped, cannot overflow
    }
    // The clamp lets the magnitude reach INT_MAX + 1, so negating it gives exactly INT_MIN;
    // without a minus sign the same value is cut to INT_MAX.
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

std::string boardText(const GemTypeGrid& grid) {
    std::string text;
    // Three characters per cell is enough for "-1," and "12,".
    text.reserve(kBoardTextTokens * 3);
    for (int y = 0; y < kLinesBoardSize; ++y) {
        for (int x = 0; x < kLinesBoardSize; ++x) {
            char number[16];
            std::snprintf(number, sizeof number, "%d,", grid[x][y]);
            text += number;
        }
    }
    return text;
}

std::vector<int> boardTextTokens(std::string_view text) {
    std::vector<int> tokens;
    std::size_t begin = 0;
    while (begin < text.size() && static_cast<int>(tokens.size()) < kBoardTextTokens) {
        std::size_t comma = text.find(',', begin);
        if (comma == std::string_view::npos)
            comma = text.size();
        tokens.push_back(readInteger(text.substr(begin, comma - begin)));
        // Text "3,,4" gives 3, 0, 4, but "3," gives only 3, because begin then equals the size.
        begin = comma + 1;
    }
    return tokens;
}
