#pragma once
// The block mode's grid as plain state: the colour of every cell and, while a clear is under way,
// which squares fade and at which sweep step. The layer changes it first and then makes its
// square pictures follow it; fit checks, the clear plan, the end-of-game test and the saved map
// all read it. Plain code: no engine.
//
// Cells are read by (x, y), x the column from the left and y the row from the bottom; inside the
// block mode a cell's index is always gridIndex(x, y) = 10x + y (BlockGridRules.h).
#include <array>
#include <string>
#include <vector>

#include "Game1010/BlockGridRules.h"
#include "Game1010/BlockSaveText.h"
#include "Game1010/BlockShapes.h"

class BlockGrid {
  public:
    // The fade step of a square that is not fading.
    static constexpr int kNotFading = -1;

    BlockGrid();

    // kNoSquare for an empty cell, else the colour 0 to 4. A fading square keeps its colour (and
    // its cell stays occupied) until removeFading().
    int colorAt(int x, int y) const { return colors_[gridIndex(x, y)]; }
    bool isOccupied(int x, int y) const { return occupied_[gridIndex(x, y)]; }
    bool isFading(int x, int y) const { return fadeSteps_[gridIndex(x, y)] != kNotFading; }
    // The sweep step k of a fading square (it fades after k x kClearStepSeconds), or kNotFading.
    int fadeStepAt(int x, int y) const { return fadeSteps_[gridIndex(x, y)]; }
    // One flag per cell, the form the rules of BlockGridRules take.
    const GridFlags& occupied() const { return occupied_; }

    // True when the piece fits with the lower left cell of its box at (x, y).
    bool fits(const BlockCells& piece, int x, int y) const;
    bool fitsAnywhere(const BlockCells& piece) const;

    // One square of a colour 0 to 4 on an empty cell of the grid; anything else changes nothing
    // and gives false.
    bool putSquare(int colorIndex, int x, int y);
    // The squares of a piece that fits at (x, y), in the colour; how many were put (0, and the
    // grid unchanged, when the piece does not fit or the colour is not 0 to 4).
    int place(const BlockCells& piece, int colorIndex, int x, int y);

    // After a placement at (x, y): the full rows and columns the piece covers start fading (see
    // planClear; squares already fading are not taken again). Returns the squares taken with
    // their steps, in the order they were taken.
    std::vector<ClearedSquare> startClear(const BlockCells& piece, int x, int y);
    // The fading squares go: their cells become empty.
    void removeFading();

    // The saved game's map text. A fading square is already scored, so it is written as the
    // empty cell it is about to become: a full line restored from a save would stay, since lines
    // are only examined where a placement covers them.
    std::string savedMapText() const;
    // Replaces the whole grid with the squares of a map text (nothing fading); false, and the
    // grid unchanged, when the text is not a map (see parseBlockMapText).
    bool loadMapText(const std::string& text);

  private:
    void setCell(int index, int colorIndex);

    GridColors colors_;                          // kNoSquare or the colour
    GridFlags occupied_{};                       // colors_[i] != kNoSquare, kept for the rules
    std::array<int, kGridCellCount> fadeSteps_;  // kNotFading or the square's sweep step
};
