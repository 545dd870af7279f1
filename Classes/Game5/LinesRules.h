#pragma once
// The rules of the lines board that need no pictures: which balls form lines, what a removal
// scores, which cells are free. Plain code: no engine types.
#include <vector>

#include "Game5/GemPoint.h"
#include "Game5/GemTypes.h"

constexpr int kMinLineLength = 5;

// Every ball that the board's lines take, each once, in the order first met. Cells are visited
// x outer, y inner; a colour ball (never a joker) starts a line along x, along y and along both
// diagonals, continued in both directions by balls that match its colour; lines of five or more
// count. A counted line holding a type-12 ball also takes every ball of exactly that colour.
// All lines are gathered before anything is removed, so crossing lines share their ball.
std::vector<GemPoint> findLinesToRemove(const GemTypeGrid& grid);

// Points for removing `balls` balls at once (5 per ball less 15); 0 below kMinLineLength.
int lineRemovalScore(int balls);

// The codes (GemPoint.h) of the empty cells, x outer and y inner: the order a random pick
// indexes.
std::vector<int> emptyCellCodes(const GemTypeGrid& grid);
