#pragma once
// The kinds of ball on the lines board and the grid of kinds that the rules work on. Plain
// code: no engine types.
#include <array>

#include "Game5/GemPoint.h"

constexpr int kGemColours = 5;        // types 0 .. 4
constexpr int kGemAnyColour = 11;     // matches every colour
constexpr int kGemClearsColour = 12;  // matches every colour; its line takes its colour along
constexpr int kNoGem = -1;            // an empty cell

constexpr bool isGemColour(int type) {
    return type >= 0 && type < kGemColours;
}
constexpr bool isGemType(int type) {
    return isGemColour(type) || type == kGemAnyColour || type == kGemClearsColour;
}
// A ball of `type` continues a line of `colour`.
constexpr bool gemTypeCanMatch(int type, int colour) {
    return type == kGemAnyColour || type == kGemClearsColour || type == colour;
}

// The type of every cell, indexed [x][y]; kNoGem where empty.
using GemTypeGrid = std::array<std::array<int, kLinesBoardSize>, kLinesBoardSize>;

constexpr GemTypeGrid emptyGemTypeGrid() {
    GemTypeGrid grid{};
    for (auto& column : grid)
        column.fill(kNoGem);
    return grid;
}
