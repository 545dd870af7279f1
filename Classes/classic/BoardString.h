#pragma once
// The saved text of a classic board: the 100 cell values in cell-index order (row 0 from column
// 0 to 9, then row 1, ...), each as a signed decimal followed by a comma, no spaces. A board whose
// bottom-left cell is empty and whose next cell holds colour 4 starts "-1,4,".
#include <array>
#include <string>

#include "classic/BoardConstants.h"

using BoardCells = std::array<int, kNumTotalGems>;

std::string boardToString(const BoardCells& cells);

// The colours of a saved text, cell by cell: a token that is a colour 0 .. 4 gives that colour;
// anything else (-1, a number out of range, a token that is not wholly a decimal integer, a
// missing token) leaves its cell kCellEmpty. Tokens beyond the 100th are not read.
BoardCells boardFromString(const std::string& text);
