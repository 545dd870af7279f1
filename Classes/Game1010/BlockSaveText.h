#pragma once
// The texts of a saved block game. Plain code: no engine.
//
// Map text: exactly 100 characters, one per cell, "x" for an empty cell and the colour digit "0"
// to "4" for a square, at mapTextIndex(x, y).
// Piece text: shape index and colour index in decimal, one comma between, shape first ("13,4").
#include <array>
#include <optional>
#include <string>

#include "Game1010/BlockGridRules.h"

constexpr int kBlockColorCount = 5;
constexpr int kNoSquare = -1;

// Colours of the grid indexed 10x + y, kNoSquare for an empty cell.
using GridColors = std::array<int, kGridCellCount>;

// Where the map text keeps cell (x, y): row by row from the bottom, 10y + x. Stored games use this
// order, so it stays; everywhere else in the block mode a cell's index is gridIndex(x, y), 10x + y
// (column by column), and this is the one place where the two orders meet.
constexpr int mapTextIndex(int x, int y) {
    return kGridSize * y + x;
}

bool isBlockColorIndex(int colorIndex);

std::string blockMapText(const GridColors& colors);

// The grid of a map text; nothing unless the text is exactly 100 characters. A character that is
// neither "x" nor a colour digit (a damaged or foreign store) leaves its cell empty.
std::optional<GridColors> parseBlockMapText(const std::string& text);

struct SavedPiece {
    int shapeIndex;
    int colorIndex;
};

std::string blockPieceText(int shapeIndex, int colorIndex);

// The piece of a piece text. The text is split at each comma (one at the very end adds no
// field); only exactly two fields give a piece, each converted as atoi does (leading blanks and
// a sign taken, stops at the first non-digit, no digits give 0). A shape outside 0 to 18 or a
// colour outside 0 to 4 (a damaged store) gives nothing either.
std::optional<SavedPiece> parseBlockPieceText(const std::string& text);
