#pragma once
// The saved lines board as text: 100 decimal numbers, each followed by a comma (the last one
// too), no spaces. Cells are listed row by row, y outer and x inner, so token i is the cell of
// code i (GemPoint.h); a number is the ball's type, -1 an empty cell. Plain code: no engine
// types.
#include <string>
#include <string_view>
#include <vector>

#include "Game5/GemPoint.h"
#include "Game5/GemTypes.h"

constexpr int kBoardTextTokens = kLinesBoardSize * kLinesBoardSize;

std::string boardText(const GemTypeGrid& grid);

// The numbers of a stored text, at most the first 100. The text is split at commas (a piece
// after the last comma counts when it is not empty) and each piece is read like the C library's
// atoi: leading blanks, a sign, then digits up to the first other byte, so a piece that is not
// a number reads 0. Unlike atoi, a number too large for an int is clamped instead of undefined.
std::vector<int> boardTextTokens(std::string_view text);
