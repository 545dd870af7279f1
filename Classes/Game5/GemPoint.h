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

// The one flat index of a cell in the lines mode, its code x + 10 y (0 .. 99): the saved text's
// token number and what the pick of an empty cell lists. Lists of cells may walk them in another
// order; the code of a cell is always this.
constexpr int gemPointCode(GemPoint p) {
    return p.x + kLinesBoardSize * p.y;
}
constexpr GemPoint gemPointOfCode(int code) {
    return {code % kLinesBoardSize, code / kLinesBoardSize};
}
