/*
 * Simulates the star board frame by frame. A star is either settled, held in boardTypes and
 * boardSprites and counted by columnHeights, or in flight in its column's fallingGems list.
 * Removal marks a cell as pending, removeMarkedGems then empties it and moves the stars above into
 * flight, and fallStep settles them again lower down; fillStep feeds new stars into the same
 * lists. Whatever alters the cells raises isBoardChanged, which findMove uses to decide whether
 * its last answer still holds.
 */
#include "classic/ClassicBoard.h"

#include <algorithm>
#include <cmath>
#include <utility>

ClassicBoard::ClassicBoard(BoardPictures* pictures, RandomSource random)
    : pictures_(pictures), random_(std::move(random)) {
    // Needed before any use: the header's initialisers leave every cell 0, which would read as a
    // board full of colour 0 with picture id 0.
    setupBoard();
}

void ClassicBoard::setupBoard() {
    boardTypes.fill(kCellEmpty);
    boardSprites.fill(kNoPicture);
    boardMarks.fill(0);
    columnHeights.fill(0);
    columnTimers.fill(0);
    for (auto& column : fallingGems)
        column.clear();
    isBoardChanged = true;
    hasMove = false;
}

// Scales one random number to 0 .. n - 1: for n = 5, 1073741824 gives r = 0.5 and the result 2.
// Colours and landing sounds share the one source, so an added or reordered call shifts all later
// results of a seeded sequence.
int ClassicBoard::draw(int n) {
    // The quotient is exact in double and below 1, so the result is 0 .. n - 1.
    const double r = static_cast<double>(random_()) / 2147483648.0;
    return static_cast<int>(std::floor(r * n));
}

// Leaves columnHeights alone; the callers keep the height in step themselves.
void ClassicBoard::emptyCell(int index) {
    boardTypes[index] = kCellEmpty;
    boardSprites[index] = kNoPicture;
}

void ClassicBoard::removeMarkedGems() {
    for (int c = 0; c < kBoardWidth; ++c) {
        for (int r = 0; r < kBoardHeight; ++r) {
            int& cell = boardTypes[indexOf(c, r)];
            if (cell > kCellPending)
                continue;
            // A cell at -2 becomes empty in this call. A lower value waits longer: -4 needs three
            // calls, unless a cell below it empties first.
            cell += 1;
            if (cell != kCellEmpty)
                continue;
            columnHeights[c] -= 1;
            isBoardChanged = true;
            // Clears the rest of the column in one go, so its height ends at r. With five stars
            // and rows 1 and 3 pending, the height goes 5, 4, 3, 2, 1: row 0 stays, rows 2 and 4
            // take flight.
            for (int k = r + 1; k < kBoardHeight; ++k) {
                const int above = indexOf(c, k);
                if (boardTypes[above] <= kCellPending) {
                    columnHeights[c] -= 1;
                    boardTypes[above] = kCellEmpty;
                }
                if (boardTypes[above] == kCellEmpty)
                    continue;
                fallingGems[c].push_back(Gem{.type = boardTypes[above],
                                             .sprite = boardSprites[above],
                                             .y = static_cast<float>(k),
                                             .speed = 0,
                                             .column = c});
                emptyCell(above);
                columnHeights[c] -= 1;
            }
        }
    }
}

bool ClassicBoard::fillStep() {
    if (isBoardFull)
        return false;
    for (int c = 0; c < kBoardWidth; ++c) {
        // Stars in flight count too, so a column is not given an eleventh star while earlier ones
        // are still falling.
        const int stars = columnHeights[c] + static_cast<int>(fallingGems[c].size());
        if (stars < kBoardHeight && columnTimers[c] >= kTimeBetweenGemAdds) {
            const int colour = draw(kNumGemColours);
            const float x = static_cast<float>(c * kGemSize);
            const float y = static_cast<float>(kBoardHeight * kGemSize);
            const int picture = pictures_->addStarPicture(colour, x, y);
            fallingGems[c].push_back(
                Gem{.type = colour, .sprite = picture, .y = 10.0f, .speed = 0, .column = c});
            columnTimers[c] = 0;
        }
        // Also runs in the frame that added a star, so the timer restarts at 1. From 0 the first
        // star comes on the ninth call and the next ones every eight calls, the tenth on call 81.
        columnTimers[c] += 1;
    }
    const int firstColumn = columnHeights[0] + static_cast<int>(fallingGems[0].size());
    if (firstColumn == kBoardHeight && !isBoardFull) {
        isBoardFull = true;
        return true;
    }
    return false;
}

bool ClassicBoard::isColumnEmpty(int col) const {
    return columnHeights[col] == 0 && fallingGems[col].empty();
}

// Copies column `from` over its left neighbour, pending cells included, since these still count in
// the height. The settled cells of `from` stay behind, to be overwritten by the next move or wiped
// by closeEmptyColumns. Stars in flight need no placing here, because fallStep takes their x from
// the list they are in.
void ClassicBoard::moveColumnLeft(int from) {
    const int to = from - 1;
    for (int k = 0; k < columnHeights[from]; ++k) {
        const int source = indexOf(from, k);
        const int target = indexOf(to, k);
        boardTypes[target] = boardTypes[source];
        boardSprites[target] = boardSprites[source];
        if (boardSprites[target] != kNoPicture)
            pictures_->placePicture(boardSprites[target], static_cast<float>(to * kGemSize),
                                    static_cast<float>(k * kGemSize));
    }
    for (int k = columnHeights[from]; k < kBoardHeight; ++k)
        emptyCell(indexOf(to, k));
    columnHeights[to] = columnHeights[from];
    fallingGems[to] = std::move(fallingGems[from]);
    // A moved-from vector has unspecified contents; clearing it makes the column surely empty.
    fallingGems[from].clear();
}

void ClassicBoard::closeEmptyColumns() {
    if (!isBoardFull)
        return;
    // One pass can miss an empty column that slides into the place just closed, because c moves
    // on. With columns 3 and 4 empty, the first pass closes 3, the old 4 lands there unseen, and
    // the second pass closes it. As many passes as empty columns are therefore enough.
    int passes = 0;
    for (int c = 0; c < activeColumns; ++c) {
        if (isColumnEmpty(c))
            ++passes;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int c = 0; c < activeColumns; ++c) {
            if (!isColumnEmpty(c))
                continue;
            for (int j = c + 1; j < activeColumns; ++j)
                moveColumnLeft(j);
            // The last column was copied left but still has its old height, which tells how many
            // leftover cells to wipe; the height may be zeroed only afterwards.
            const int last = activeColumns - 1;
            for (int k = 0; k < columnHeights[last]; ++k)
                emptyCell(indexOf(last, k));
            columnHeights[last] = 0;
            fallingGems[last].clear();
            activeColumns -= 1;
            isBoardChanged = true;
        }
    }
}

void ClassicBoard::fallStep() {
    bool landingSoundPlayed = false;
    for (int c = 0; c < kBoardWidth; ++c) {
        auto& column = fallingGems[c];
        std::reverse(column.begin(), column.end());
        // Walks from the end so that erasing a landed star does not shift the ones still to be
        // visited.
        for (int j = static_cast<int>(column.size()) - 1; j >= 0; --j) {
            Gem& gem = column[j];
            // Each operation in double, stored back as float, frame after frame.
            const float sped = static_cast<float>(static_cast<double>(gem.speed) + 0.06);
            // Speed is in cells per frame. From rest it is 0.0594, then about 0.118, and it levels
            // off near 5.94. A star lifted one cell above its stack lands on its sixth step.
            gem.speed = static_cast<float>(static_cast<double>(sped) * 0.99);
            gem.y = gem.y - gem.speed;
            // Read anew for each star, since one that landed earlier in this loop has raised the
            // stack.
            const int height = columnHeights[c];
            if (gem.y <= static_cast<float>(height)) {
                if (!landingSoundPlayed) {
                    pictures_->playLandingSound(draw(4));
                    landingSoundPlayed = true;
                }
                // A copy, because `gem` refers into the vector and must not be used once the
                // element is erased.
                const Gem landed = gem;
                column.erase(column.begin() + j);
                const int index = indexOf(c, height);
                boardTypes[index] = landed.type;
                boardSprites[index] = landed.sprite;
                pictures_->placePicture(landed.sprite, static_cast<float>(c * kGemSize),
                                        static_cast<float>(height * kGemSize));
                columnHeights[c] += 1;
                isBoardChanged = true;
            } else {
                pictures_->placePicture(gem.sprite, static_cast<float>(c * kGemSize),
                                        gem.y * static_cast<float>(kGemSize));
            }
        }
    }
}

// An empty board with nothing in flight counts as settled too, so true alone does not mean that
// the fill is over.
bool ClassicBoard::isSettled() const {
    for (int c = 0; c < kBoardWidth; ++c) {
        if (!fallingGems[c].empty())
            return false;
        for (int r = 0; r < kBoardHeight; ++r) {
            if (boardTypes[indexOf(c, r)] <= kCellPending)
                return false;
        }
    }
    return true;
}

int ClassicBoard::getGemType(int col, int row) const {
    // Without the test, column 10 of row 0 would read index 10, which is column 0 of row 1.
    if (col < 0 || row < 0 || col >= kBoardWidth || row >= kBoardHeight)
        return kCellEmpty;
    return boardTypes[indexOf(col, row)];
}

int ClassicBoard::getFallingColumnCount(int col) const {
    if (col < 0 || col >= kBoardWidth)
        return 0;
    return static_cast<int>(fallingGems[col].size());
}

std::vector<int>& ClassicBoard::findConnectedGems(std::vector<int>& list, int col, int row) const {
    const int colour = getGemType(col, row);
    if (colour >= 0)
        findConnectedGems_(col, row, list, colour);
    return list;
}

void ClassicBoard::findConnectedGems_(int col, int row, std::vector<int>& list, int colour) const {
    if (col < 0 || row < 0 || col >= kBoardWidth || row >= kBoardHeight)
        return;
    const int index = indexOf(col, row);
    if (boardTypes[index] != colour)
        return;
    // `list` doubles as the record of visited cells, which ends the recursion. Indices already in
    // it when the search starts are treated as visited and are not entered.
    if (std::find(list.begin(), list.end(), index) != list.end())
        return;
    list.push_back(index);
    findConnectedGems_(col + 1, row, list, colour);
    findConnectedGems_(col - 1, row, list, colour);
    findConnectedGems_(col, row + 1, list, colour);
    findConnectedGems_(col, row - 1, list, colour);
}

bool ClassicBoard::findMove() {
    if (!isBoardChanged)
        return hasMove;
    // Every touching pair has a left and a lower member, so looking right and up from each
    // star finds what looking all four ways would.
    for (int row = 0; row < kBoardHeight; ++row) {
        for (int col = 0; col < kBoardWidth; ++col) {
            const int index = indexOf(col, row);
            const int colour = boardTypes[index];
            if (colour < 0 || colour >= kNumGemColours)
                continue;
            // The edge test keeps the last column from being compared with the first cell of the
            // next row: index 9 + 1 is (0, 1).
            const bool right = col + 1 < kBoardWidth && boardTypes[index + 1] == colour;
            const bool up = row + 1 < kBoardHeight && boardTypes[index + kBoardWidth] == colour;
            if (right || up) {
                hasMove = true;
                return true;
            }
        }
    }
    // Only an empty-handed scan clears the flag, so while a move exists each call scans again, and
    // afterwards the stored false is returned until a cell changes.
    isBoardChanged = false;
    hasMove = false;
    return false;
}

// The column's height still counts the star; removeMarkedGems lowers it when the cell turns empty.
// The board forgets the picture's id here, so the returned value is the caller's means of reaching
// it.
int ClassicBoard::removeStar(int index) {
    const int picture = boardSprites[index];
    boardTypes[index] = kCellPending;
    boardSprites[index] = kNoPicture;
    isBoardChanged = true;
    return picture;
}

// The column must hold fewer than ten settled stars; at ten the index would lie past the last row.
// The picture is recorded but not moved.
void ClassicBoard::stackStar(int col, int colour, int picture) {
    const int index = indexOf(col, columnHeights[col]);
    boardTypes[index] = colour;
    boardSprites[index] = picture;
    columnHeights[col] += 1;
    isBoardChanged = true;
}

void ClassicBoard::setColour(int index, int colour) {
    boardTypes[index] = colour;
    isBoardChanged = true;
}
