#pragma once
// The classic board's fixed numbers. Cells are addressed by column (0 = left) and row (0 =
// bottom); the cell index is col + kBoardWidth * row.

constexpr int kGemSize = 32;  // side of one cell, layout units
constexpr int kBoardWidth = 10;
constexpr int kBoardHeight = 10;
constexpr int kNumTotalGems = kBoardWidth * kBoardHeight;
constexpr int kTimeBetweenGemAdds = 8;  // frames between two new stars of one column in the fill
constexpr int kGemMarked = 10;          // a cell's mark while its group is marked (double tap)

constexpr int kBoardTypeGem0 = 0;
constexpr int kBoardTypeGem1 = 1;
constexpr int kBoardTypeGem2 = 2;
constexpr int kBoardTypeGem3 = 3;
constexpr int kBoardTypeGem4 = 4;
constexpr int kNumGemColours = 5;

// Cell values besides the colours 0 .. 4.
constexpr int kCellEmpty = -1;
// A star removed this frame: the next per-frame step empties the cell and lets the stars above
// fall.
constexpr int kCellPending = -2;

// The picture id of an empty or removed cell (a placeholder that is never shown).
constexpr int kNoPicture = -1;
