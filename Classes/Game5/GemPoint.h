#pragma once
// A cell of the lines board and the board's fixed geometry. Plain code: no engine types.
//
// x is the column (0 = left), y the row (0 = bottom); the board is 10 x 10 cells of 32 design
// units, so it covers 320 x 320.

constexpr int kLinesBoardSize = 10;
constexpr float kLinesCellSize = 32;

struct GemPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GemPoint&, const GemPoint&) = default;
};

// The answer of a search for an empty cell when there is none.
constexpr GemPoint kNoGemPoint{-1, -1};

constexpr bool validBoardXY(int x, int y) {
    return x >= 0 && x < kLinesBoardSize && y >= 0 && y < kLinesBoardSize;
}
