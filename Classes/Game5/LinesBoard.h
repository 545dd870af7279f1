#pragma once
// The lines board as a plain model: the ball type of each of the 10 x 10 cells (GemTypes.h) and
// what the rules ask of it. It is the board's one record: the scene's ball pictures follow it
// (LinesBoardView.h), and line finding, the path search and the saved text read it. Plain code:
// no engine types.
#include <string>
#include <string_view>
#include <vector>

#include "Game5/GemPoint.h"
#include "Game5/GemTypes.h"

class LinesBoard {
  public:
    // The type of the ball at `p`; kNoGem for an empty cell or one off the board.
    int typeAt(GemPoint p) const;
    bool hasBall(GemPoint p) const { return typeAt(p) != kNoGem; }
    // Every cell's type, indexed [x][y], for the rules of LinesRules.h.
    const GemTypeGrid& types() const { return grid_; }

    // A ball of `type` (0 .. 4, 11 or 12) at `p`, over whatever stood there. A cell off the
    // board changes nothing, as in remove and move.
    void place(GemPoint p, int type);
    void remove(GemPoint p);
    // The ball at `from` stands at `to` from now on, however long its walk there takes.
    void move(GemPoint from, GemPoint to);

    int ballCount() const;
    bool isFull() const;
    // The empty cells, x outer and y inner: the list that a random pick of a cell indexes.
    std::vector<GemPoint> emptyCells() const;
    // Every ball that the board's lines take, each once (findLinesToRemove, LinesRules.h).
    std::vector<GemPoint> linesToRemove() const;
    // The cells a ball at `from` walks to reach `to` through empty cells (first step to target),
    // as the path search (PathFinder.h) finds them in its slot 1; empty without a path.
    std::vector<GemPoint> path(GemPoint from, GemPoint to) const;

    // The saved text of BoardText.h, and reading one back over the board. The text lists the
    // cells row by row (y outer, x inner), while the board's own walks over its cells (lines,
    // empty cells) go column by column (x outer, y inner), which decides which line is met first
    // and which cell a draw picks. Both name a cell by its code (GemPoint.h): token i is the cell
    // of code i, so only the order of listing differs and a text read back is the same board.
    //
    // Reading: each of the first 100 tokens sets its cell, to a ball when the number is a ball
    // type (0 .. 4, 11, 12) and empty otherwise (-1, any other negative, 5 .. 10, 13 and up);
    // cells after the last token keep what they hold.
    std::string text() const;
    void restore(std::string_view text);

    friend bool operator==(const LinesBoard&, const LinesBoard&) = default;

  private:
    GemTypeGrid grid_ = emptyGemTypeGrid();
};
