/*
 * Simulates a board of falling stars frame by frame: removed stars leave gaps, the stars above
 * drop, a fill adds new ones at the top and empty columns are closed up. A star is either settled,
 * in a cell and counted in its column's height, or in flight in its column's list, and the steps
 * move it between the two. Cell values, heights and picture ids therefore have to change together.
 * Within a frame the order is removal, fill, closing, falling, then the settle check. Changes to
 * settled cells raise a flag that lets the move search skip repeated scans.
 */
#include "classic/ClassicBoard.h"

#include <algorithm>
#include <cmath>
#include <utility>

ClassicBoard::ClassicBoard(BoardPictures* pictures, RandomSource random)
    : pictures_(pictures), random_(std::move(random)) {
    setupBoard();
}

void ClassicBoard::setupBoard() {
    boardTypes_.fill(kCellEmpty);
    boardSprites_.fill(kNoPicture);
    boardMarks_.fill(0);
    columnHeights_.fill(0);
    columnTimers_.fill(0);
    for (auto& column : fallingGems_)
        column.clear();
    isBoardChanged_ = true;
    hasMove_ = false;
}

int ClassicBoard::draw(int n) {
    // The quotient is exact in double and below 1, so the result is 0 .. n - 1.
    const double r = static_cast<double>(random_()) / 2147483648.0;
    // For n = 5, a random value of 1073741824 gives r = 0.5 and the result 2; the largest value,
    // 2147483647, gives 4.
    return static_cast<int>(std::floor(r * n));
}

// Leaves columnHeights_ alone; callers adjust the height themselves.
void ClassicBoard::emptyCell(int index) {
    boardTypes_[index] = kCellEmpty;
    boardSprites_[index] = kNoPicture;
}

void ClassicBoard::removeMarkedGems() {
    for (int c = 0; c < kBoardWidth; ++c) {
        for (int r = 0; r < kBoardHeight; ++r) {
            int& cell = boardTypes_[indexOf(c, r)];
            if (cell > kCellPending)
                continue;
            // A pending cell (-2) becomes empty (-1) at once, while a lower value would stay
            // pending for further frames.
            cell += 1;
            if (cell != kCellEmpty)
                continue;
            columnHeights_[c] -= 1;
            isBoardChanged_ = true;
            // The lowest removed cell settles the whole column above it. From 3, -2, 1, -2, 4 with
            // height 5, row 1 empties, the stars 1 and 4 take flight from heights 2 and 4, the
            // second pending cell is emptied on the way, and the height ends at 1.
            for (int k = r + 1; k < kBoardHeight; ++k) {
                const int above = indexOf(c, k);
                if (boardTypes_[above] <= kCellPending) {
                    columnHeights_[c] -= 1;
                    boardTypes_[above] = kCellEmpty;
                }
                if (boardTypes_[above] == kCellEmpty)
                    continue;
                fallingGems_[c].push_back(Gem{.type = boardTypes_[above],
                                              .sprite = boardSprites_[above],
                                              .y = static_cast<float>(k),
                                              .speed = 0,
                                              .column = c});
                // Only after the Gem has copied the colour and the picture id, which this wipes.
                emptyCell(above);
                columnHeights_[c] -= 1;
            }
        }
    }
}

bool ClassicBoard::fillStep() {
    if (isBoardFull_)
        return false;
    for (int c = 0; c < kBoardWidth; ++c) {
        // Stars in flight count too; otherwise a column would be given more stars than it has
        // cells.
        const int stars = columnHeights_[c] + static_cast<int>(fallingGems_[c].size());
        if (stars < kBoardHeight && columnTimers_[c] >= kTimeBetweenGemAdds) {
            const int colour = draw(kNumGemColours);
            const float x = static_cast<float>(c * kGemSize);
            const float y = static_cast<float>(kBoardHeight * kGemSize);
            launchStar(c, colour, pictures_->addStarPicture(colour, x, y),
                       static_cast<float>(kBoardHeight));
            columnTimers_[c] = 0;
        }
        columnTimers_[c] += 1;
    }
    // Checked after the loop, so the other columns have had their turn in this frame as well. From
    // an empty board with timers at 0, stars start in calls 9, 17 and so on, and the tenth in call
    // 81 completes the fill.
    const int firstColumn = columnHeights_[0] + static_cast<int>(fallingGems_[0].size());
    if (firstColumn == kBoardHeight && !isBoardFull_) {
        isBoardFull_ = true;
        return true;
    }
    return false;
}

bool ClassicBoard::isColumnEmpty(int col) const {
    return columnHeights_[col] == 0 && fallingGems_[col].empty();
}

// Overwrites column from - 1, which must be empty or already copied further left. The source keeps
// its cells and height, so the caller has to overwrite or clear them. Stars in flight get their
// new x in the next fallStep, which places them by the list they are in.
void ClassicBoard::moveColumnLeft(int from) {
    const int to = from - 1;
    for (int k = 0; k < columnHeights_[from]; ++k) {
        const int source = indexOf(from, k);
        const int target = indexOf(to, k);
        boardTypes_[target] = boardTypes_[source];
        boardSprites_[target] = boardSprites_[source];
        if (boardSprites_[target] != kNoPicture)
            pictures_->placePicture(boardSprites_[target], static_cast<float>(to * kGemSize),
                                    static_cast<float>(k * kGemSize));
    }
    for (int k = columnHeights_[from]; k < kBoardHeight; ++k)
        emptyCell(indexOf(to, k));
    columnHeights_[to] = columnHeights_[from];
    fallingGems_[to] = std::move(fallingGems_[from]);
    fallingGems_[from].clear();
}

void ClassicBoard::closeEmptyColumns() {
    // During the fill a column may be empty simply because its first star has not started yet.
    if (!isBoardFull_)
        return;
    int passes = 0;
    for (int c = 0; c < activeColumns_; ++c) {
        if (isColumnEmpty(c))
            ++passes;
    }
    // One scan can miss an empty column: with 2 and 3 both empty, closing 2 moves the old 3 into
    // its place while c goes on to 3. One pass for each column empty at the start is enough, as a
    // pass closes at least one while any is left.
    for (int pass = 0; pass < passes; ++pass) {
        for (int c = 0; c < activeColumns_; ++c) {
            if (!isColumnEmpty(c))
                continue;
            for (int j = c + 1; j < activeColumns_; ++j)
                moveColumnLeft(j);
            const int last = activeColumns_ - 1;
            // The last column was copied left but still holds its old cells. They are cleared
            // while its height still tells how many there are.
            for (int k = 0; k < columnHeights_[last]; ++k)
                emptyCell(indexOf(last, k));
            columnHeights_[last] = 0;
            fallingGems_[last].clear();
            activeColumns_ -= 1;
            isBoardChanged_ = true;
        }
    }
}

void ClassicBoard::fallStep() {
    bool landingSoundPlayed = false;
    for (int c = 0; c < kBoardWidth; ++c) {
        auto& column = fallingGems_[c];
        // The list stays reversed after the frame, so its order says nothing about which star is
        // lower. Walking it from the back lets a landed star be erased without shifting the
        // indices still to be visited.
        std::reverse(column.begin(), column.end());
        for (int j = static_cast<int>(column.size()) - 1; j >= 0; --j) {
            Gem& gem = column[j];
            // Each operation in double, stored back as float, frame after frame.
            const float sped = static_cast<float>(static_cast<double>(gem.speed) + 0.06);
            // From rest the speed is 0.0594 cells a frame, then 0.118206, so a star launched at 10
            // is at 9.9406 and then at about 9.8224. The damping keeps the speed below 5.94.
            gem.speed = static_cast<float>(static_cast<double>(sped) * 0.99);
            gem.y = gem.y - gem.speed;
            const int height = columnHeights_[c];
            // A star that has passed the top of the stack is set back onto it: at 2.9 over a
            // height of 3 it lands in row 3, drawn at y = 96.
            if (gem.y <= static_cast<float>(height)) {
                if (!landingSoundPlayed) {
                    // Draws from the same random source as the colours, so an added or dropped
                    // draw here changes the colours that follow.
                    pictures_->playLandingSound(draw(4));
                    landingSoundPlayed = true;
                }
                // A copy, because the erase below invalidates the reference gem.
                const Gem landed = gem;
                column.erase(column.begin() + j);
                const int index = indexOf(c, height);
                boardTypes_[index] = landed.type;
                boardSprites_[index] = landed.sprite;
                pictures_->placePicture(landed.sprite, static_cast<float>(c * kGemSize),
                                        static_cast<float>(height * kGemSize));
                columnHeights_[c] += 1;
                isBoardChanged_ = true;
            } else {
                pictures_->placePicture(gem.sprite, static_cast<float>(c * kGemSize),
                                        gem.y * static_cast<float>(kGemSize));
            }
        }
    }
}

// Also true for an empty board, such as before the first star of a fill; isBoardFull tells the two
// apart.
bool ClassicBoard::isSettled() const {
    for (int c = 0; c < kBoardWidth; ++c) {
        if (!fallingGems_[c].empty())
            return false;
        for (int r = 0; r < kBoardHeight; ++r) {
            if (boardTypes_[indexOf(c, r)] <= kCellPending)
                return false;
        }
    }
    return true;
}

int ClassicBoard::getGemType(int col, int row) const {
    if (col < 0 || row < 0 || col >= kBoardWidth || row >= kBoardHeight)
        return kCellEmpty;
    return boardTypes_[indexOf(col, row)];
}

int ClassicBoard::getFallingColumnCount(int col) const {
    if (col < 0 || col >= kBoardWidth)
        return 0;
    return static_cast<int>(fallingGems_[col].size());
}

// The list doubles as the record of visited cells, so pass it empty: indices already in it block
// the search. With one colour at (0,0), (1,0), (0,1) and (1,1), starting from (0,0) gives 0, 1,
// 11, 10.
std::vector<int>& ClassicBoard::findConnectedGems(std::vector<int>& list, int col, int row) const {
    const int colour = getGemType(col, row);
    if (colour >= 0)
        findConnectedGems_(col, row, list, colour);
    return list;
}

void ClassicBoard::findConnectedGems_(int col, int row, std::vector<int>& list, int colour) const {
    // Must precede the index: column -1 of row 1 would give 9, the right end of row 0.
    if (col < 0 || row < 0 || col >= kBoardWidth || row >= kBoardHeight)
        return;
    const int index = indexOf(col, row);
    if (boardTypes_[index] != colour)
        return;
    if (std::find(list.begin(), list.end(), index) != list.end())
        return;
    list.push_back(index);
    findConnectedGems_(col + 1, row, list, colour);
    findConnectedGems_(col - 1, row, list, colour);
    findConnectedGems_(col, row + 1, list, colour);
    findConnectedGems_(col, row - 1, list, colour);
}

bool ClassicBoard::findMove() {
    // The remembered answer is "no move", since a scan that finds one leaves the flag set. Stars
    // in flight are not seen, but their landing sets the flag again.
    if (!isBoardChanged_)
        return hasMove_;
    // Every touching pair has a left and a lower member, so looking right and up from each
    // star finds what looking all four ways would.
    for (int row = 0; row < kBoardHeight; ++row) {
        for (int col = 0; col < kBoardWidth; ++col) {
            const int index = indexOf(col, row);
            const int colour = boardTypes_[index];
            if (colour < 0 || colour >= kNumGemColours)
                continue;
            const bool right = col + 1 < kBoardWidth && boardTypes_[index + 1] == colour;
            const bool up = row + 1 < kBoardHeight && boardTypes_[index + kBoardWidth] == colour;
            if (right || up) {
                hasMove_ = true;
                return true;
            }
        }
    }
    isBoardChanged_ = false;
    hasMove_ = false;
    return false;
}

// The index must be that of a settled star. The height still counts the cell until
// removeMarkedGems empties it, and the returned picture is the caller's to deal with, as the board
// no longer knows it.
int ClassicBoard::removeStar(int index) {
    const int picture = boardSprites_[index];
    boardTypes_[index] = kCellPending;
    boardSprites_[index] = kNoPicture;
    isBoardChanged_ = true;
    return picture;
}

// The column needs a free cell: at height 10 the index would lie past the arrays.
void ClassicBoard::stackStar(int col, int colour, int picture) {
    const int index = indexOf(col, columnHeights_[col]);
    boardTypes_[index] = colour;
    boardSprites_[index] = picture;
    columnHeights_[col] += 1;
    isBoardChanged_ = true;
}

void ClassicBoard::setColour(int index, int colour) {
    boardTypes_[index] = colour;
    isBoardChanged_ = true;
}

// The changed flag is left alone, because no cell changes until the star lands.
void ClassicBoard::launchStar(int col, int colour, int picture, float y) {
    fallingGems_[col].push_back(
        Gem{.type = colour, .sprite = picture, .y = y, .speed = 0, .column = col});
}

// Adds to the marks already set. Marks belong to cells and do not travel with stars that fall or
// move left.
void ClassicBoard::markGroup(const std::vector<int>& group) {
    for (int index : group)
        boardMarks_[index] = kGemMarked;
}

void ClassicBoard::clearMarks() {
    boardMarks_.fill(0);
}

void ClassicBoard::startFill() {
    isBoardFull_ = false;
    activeColumns_ = kBoardWidth;
}

// fillStep then returns false from the start, so its completion signal does not come for such a
// board.
void ClassicBoard::finishFill() {
    isBoardFull_ = true;
}

// Columns still empty at the next closeEmptyColumns on a full board are closed again, so new stars
// have to be put in before that.
void ClassicBoard::openAllColumns() {
    activeColumns_ = kBoardWidth;
    isBoardChanged_ = true;
}

void ClassicBoard::forgetPictures() {
    boardSprites_.fill(kNoPicture);
}

std::array<int, kNumTotalGems> ClassicBoard::landedTypes() const {
    std::array<int, kNumTotalGems> landed;
    landed.fill(kCellEmpty);
    for (int c = 0; c < kBoardWidth; ++c) {
        int height = 0;
        for (int r = 0; r < kBoardHeight; ++r) {
            const int value = boardTypes_[indexOf(c, r)];
            if (value >= 0)
                landed[indexOf(c, height++)] = value;
        }
        // Sorted by height in a copy, since the list's own order flips with each fallStep. Settled
        // 3, -2, 1 with 4 in flight at 5 and 2 at 7 gives 3, 1, 4, 2.
        std::vector<Gem> falling = fallingGems_[c];
        std::stable_sort(falling.begin(), falling.end(),
                         [](const Gem& a, const Gem& b) { return a.y < b.y; });
        for (const Gem& gem : falling) {
            if (height < kBoardHeight)
                landed[indexOf(c, height++)] = gem.type;
        }
    }
    return landed;
}

bool ClassicBoard::isConsistent() const {
    std::vector<int> shown;  // the picture ids of settled stars and stars in flight
    for (int c = 0; c < kBoardWidth; ++c) {
        const int height = columnHeights_[c];
        if (height < 0 || height > kBoardHeight)
            return false;
        if (c >= activeColumns_ && (height > 0 || !fallingGems_[c].empty()))
            return false;
        for (int r = 0; r < kBoardHeight; ++r) {
            const int index = indexOf(c, r);
            const int value = boardTypes_[index];
            if (value < kCellPending || value >= kNumGemColours)
                return false;
            // This one comparison rules out both a gap in the stack and a wrong height; pending
            // cells count as occupied.
            if ((value == kCellEmpty) != (r >= height))
                return false;
            const bool star = value >= 0;
            if (star != (boardSprites_[index] != kNoPicture))
                return false;
            if (star)
                shown.push_back(boardSprites_[index]);
        }
        for (const Gem& gem : fallingGems_[c]) {
            if (gem.type < 0 || gem.type >= kNumGemColours || gem.sprite == kNoPicture)
                return false;
            shown.push_back(gem.sprite);
        }
    }
    // Sorting brings equal ids together, so a picture used twice shows up as two equal neighbours.
    std::sort(shown.begin(), shown.end());
    return std::adjacent_find(shown.begin(), shown.end()) == shown.end();
}
