#pragma once
// The classic board without its nodes: the 100 cells, the stacks and fill timers of the columns,
// the stars in flight, the group search, the move search, and the sub-steps of the per-frame step
// (pending removals, the fill, closing empty columns, falling, the settle check). All motion is
// counted in frames.
//
// Pictures are the scene's: the board knows them by the ids that BoardPictures gives out and
// asks it to make and place them, so the rules run and are tested without any node.
#include <array>
#include <functional>
#include <vector>

#include "classic/BoardConstants.h"
#include "classic/Gem.h"

// What the board asks of the screen that shows it. Positions are layout units inside the board
// node, of a picture's bottom-left corner.
class BoardPictures {
  public:
    virtual ~BoardPictures() = default;
    // A new star picture of `colour` at (x, y); returns its id (>= 0).
    virtual int addStarPicture(int colour, float x, float y) = 0;
    virtual void placePicture(int picture, float x, float y) = 0;
    // A star landed: "sounds/tap-<variant>.mp3", variant 0 .. 3; at most once a frame.
    virtual void playLandingSound(int variant) = 0;
};

class ClassicBoard {
  public:
    // 0 .. 2^31 - 1, like the system library's rand(); the board's colours and landing sounds.
    using RandomSource = std::function<int()>;

    // `pictures` is not owned and must outlive the board.
    ClassicBoard(BoardPictures* pictures, RandomSource random);

    // Every cell empty without a picture, marks, heights and timers 0, nothing in flight;
    // isBoardChanged true, hasMove false. startFill resets activeColumns and isBoardFull.
    void setupBoard();

    // --- the per-frame step, in its order ---
    // Cells at kCellPending or lower count up by one; a cell that becomes empty lifts every star
    // above it in its column into flight.
    void removeMarkedGems();
    // One frame of the fill (only while isBoardFull is false): a new star for each column short
    // of ten whose timer reached kTimeBetweenGemAdds. True in the frame the fill completes
    // (column 0 holds ten stars, settled or in flight); isBoardFull is then true.
    bool fillStep();
    // Closes the empty columns among the active ones (only while isBoardFull is true): the
    // columns to the right move one column left, in passes, all in this frame.
    void closeEmptyColumns();
    // One frame of falling for every column; stars that reach their stack land.
    void fallStep();
    // Nothing pending and nothing in flight.
    bool isSettled() const;

    // --- queries ---
    // The cell value, or kCellEmpty outside the board.
    int getGemType(int col, int row) const;
    int getFallingColumnCount(int col) const;
    // The group of touching stars of the colour of (col, row), appended to `list` in
    // depth-first pre-order from that cell; nothing for an empty or removed cell.
    std::vector<int>& findConnectedGems(std::vector<int>& list, int col, int row) const;
    void findConnectedGems_(int col, int row, std::vector<int>& list, int colour) const;
    // Any two touching stars of one colour. A scan runs only when cells changed since the last
    // scan that found nothing; a found move keeps isBoardChanged set.
    bool findMove();

    // --- changes made by taps, props, stages and a rebuilt board ---
    // The cell becomes kCellPending and loses its picture; returns that picture's id.
    int removeStar(int index);
    // Puts a settled star of `colour` with `picture` on top of column `col`'s stack.
    void stackStar(int col, int colour, int picture);
    // Puts a star of `colour` with `picture` in flight, at rest, in column `col` at height `y`
    // (cells); it lands on the column's stack in a later fallStep.
    void launchStar(int col, int colour, int picture, float y);
    // Gives a settled star another colour (its picture stays).
    void setColour(int index, int colour);
    // Marks every cell of `group` (cell indices) with kGemMarked: the group a first tap chose in
    // double-tap mode.
    void markGroup(const std::vector<int>& group);
    // Every mark back to 0.
    void clearMarks();
    // A new stage: the fill runs again (isBoardFull false) and every column is active.
    void startFill();
    // The fill is complete without running: a board rebuilt from its saved text.
    void finishFill();
    // All ten columns active again, and the next move search scans the cells.
    void openAllColumns();
    // Every cell forgets its picture (the end show removed them all); the colours stay.
    void forgetPictures();

    // --- the board's state, read by the scene and the tests ---
    const std::array<int, kNumTotalGems>& boardTypes() const { return boardTypes_; }
    // The cells as they are once every star in flight has landed and the removed stars are
    // gone: the board the player sees a moment later, which is what a save keeps. Each column
    // is its settled stars from row 0, then its stars in flight from the lowest up.
    std::array<int, kNumTotalGems> landedTypes() const;
    // Picture ids; kNoPicture for none.
    const std::array<int, kNumTotalGems>& boardSprites() const { return boardSprites_; }
    // 0 or kGemMarked.
    const std::array<int, kNumTotalGems>& boardMarks() const { return boardMarks_; }
    bool isMarked(int index) const { return boardMarks_[index] != 0; }
    // Settled stars (pending ones included), an unbroken stack from row 0.
    const std::array<int, kBoardWidth>& columnHeights() const { return columnHeights_; }
    // The stars in flight in column `col` (0 .. kBoardWidth - 1).
    const std::vector<Gem>& fallingGems(int col) const { return fallingGems_[col]; }
    // Cells changed since the last move search that found nothing.
    bool isBoardChanged() const { return isBoardChanged_; }
    bool isBoardFull() const { return isBoardFull_; }
    // Columns 0 .. activeColumns - 1 may hold stars; the rest were closed.
    int activeColumns() const { return activeColumns_; }

    // The board's invariants, for checks after any step: every column's height counts exactly
    // its non-empty cells, which stack from row 0; no cell value outside kCellPending .. 4;
    // every settled star has a picture and no other cell has one; no picture shows two stars;
    // the closed columns hold nothing. The end show breaks the picture rule on purpose when it
    // forgets the pictures of the stars left.
    bool isConsistent() const;

  private:
    static int indexOf(int col, int row) { return col + kBoardWidth * row; }
    bool isColumnEmpty(int col) const;
    void emptyCell(int index);
    void moveColumnLeft(int from);
    // floor(r * n) with r = rand() / 2^31 in [0, 1).
    int draw(int n);

    // The rule tests reach the state behind the board's back: the move search's cache shows
    // only then, and the invariant check is tested by breaking one invariant at a time.
    friend struct ClassicBoardTestAccess;

    std::array<std::vector<Gem>, kBoardWidth> fallingGems_;
    std::array<int, kNumTotalGems> boardTypes_{};
    std::array<int, kNumTotalGems> boardSprites_{};
    std::array<int, kNumTotalGems> boardMarks_{};
    std::array<int, kBoardWidth> columnHeights_{};
    std::array<int, kBoardWidth> columnTimers_{};  // frames since the column's last new star
    bool isBoardChanged_ = true;
    bool hasMove_ = false;
    bool isBoardFull_ = false;
    int activeColumns_ = kBoardWidth;

    BoardPictures* pictures_;  // not owned
    RandomSource random_;
};
