/*
 * Keeps one grid of ball types and hands the harder questions to other modules: lines and free
 * cells to the rules, walks to the path search, saving to the board text. Each change goes through
 * place, whose bounds test turns a cell off the board into a no-op. Only restore checks the types
 * it puts in.
 */
#include "Game5/LinesBoard.h"

#include "Game5/BoardText.h"
#include "Game5/LinesRules.h"
#include "Game5/PathFinder.h"

namespace {

constexpr int kLinesPathSlot = 1;

bool onBoard(GemPoint p) {
    return validBoardXY(p.x, p.y);
}

}  // namespace

int LinesBoard::typeAt(GemPoint p) const {
    return onBoard(p) ? grid_[p.x][p.y] : kNoGem;
}

void LinesBoard::place(GemPoint p, int type) {
    if (onBoard(p))
        grid_[p.x][p.y] = type;
}

void LinesBoard::remove(GemPoint p) {
    place(p, kNoGem);
}

void LinesBoard::move(GemPoint from, GemPoint to) {
    if (!onBoard(from) || !onBoard(to))
        return;
    // The type is read before its cell is emptied, and the target is filled last, so a move onto
    // the same cell keeps the ball.
    const int type = typeAt(from);
    remove(from);
    place(to, type);
}

int LinesBoard::ballCount() const {
    return kLinesBoardSize * kLinesBoardSize - static_cast<int>(emptyCellCodes(grid_).size());
}

bool LinesBoard::isFull() const {
    return ballCount() == kLinesBoardSize * kLinesBoardSize;
}

std::vector<GemPoint> LinesBoard::emptyCells() const {
    std::vector<GemPoint> cells;
    for (int code : emptyCellCodes(grid_))
        cells.push_back(gemPointOfCode(code));
    return cells;
}

std::vector<GemPoint> LinesBoard::linesToRemove() const {
    return findLinesToRemove(grid_);
}

std::vector<GemPoint> LinesBoard::path(GemPoint from, GemPoint to) const {
    // The search reads a shared array, not this board, so each call rewrites all its cells first.
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y)
            walkability[x][y] = grid_[x][y] == kNoGem ? 0 : kPathBlocked;
    }
    std::vector<GemPoint> cells;
    if (FindPath(kLinesPathSlot, from.x, from.y, to.x, to.y) != kPathFound)
        return cells;
    for (int k = 1; k <= pathLength[kLinesPathSlot]; ++k)
        cells.push_back({ReadPathX(kLinesPathSlot, k), ReadPathY(kLinesPathSlot, k)});
    return cells;
}

std::string LinesBoard::text() const {
    return boardText(grid_);
}

void LinesBoard::restore(std::string_view text) {
    const std::vector<int> tokens = boardTextTokens(text);
    // Token 12 sets the cell at x 2, y 1.
    for (int code = 0; code < static_cast<int>(tokens.size()); ++code)
        place(gemPointOfCode(code), isGemType(tokens[code]) ? tokens[code] : kNoGem);
}
