#include "Game5/LinesRules.h"

#include <array>

namespace {

struct Direction {
    int dx;
    int dy;
};

// The four axes, each with its first direction; the walk then goes the opposite way.
constexpr std::array<Direction, 4> kAxes{{{1, 0}, {0, 1}, {-1, -1}, {-1, 1}}};

using CellFlags = std::array<std::array<bool, kLinesBoardSize>, kLinesBoardSize>;

// How many balls after `from` in direction d continue a line of `colour`.
int runLength(const GemTypeGrid& grid, GemPoint from, Direction d, int colour) {
    int n = 0;
    int x = from.x + d.dx;
    int y = from.y + d.dy;
    while (validBoardXY(x, y) && grid[x][y] != kNoGem && gemTypeCanMatch(grid[x][y], colour)) {
        ++n;
        x += d.dx;
        y += d.dy;
    }
    return n;
}

// Adds to `taken` the balls that the lines through `start` take, with the colour sweep of a
// type-12 ball. Lines are measured first, so the common short ones cost no list.
void linesThrough(const GemTypeGrid& grid, GemPoint start, std::vector<GemPoint>& taken) {
    const int colour = grid[start.x][start.y];
    const std::size_t first = taken.size();
    for (const Direction& d : kAxes) {
        const int ahead = runLength(grid, start, d, colour);
        const int behind = runLength(grid, start, {-d.dx, -d.dy}, colour);
        if (1 + ahead + behind < kMinLineLength)
            continue;
        taken.push_back(start);
        for (int i = 1; i <= ahead; ++i)
            taken.push_back({start.x + i * d.dx, start.y + i * d.dy});
        for (int i = 1; i <= behind; ++i)
            taken.push_back({start.x - i * d.dx, start.y - i * d.dy});
    }
    bool sweeps = false;
    for (std::size_t i = first; i < taken.size(); ++i)
        sweeps = sweeps || grid[taken[i].x][taken[i].y] == kGemClearsColour;
    if (!sweeps)
        return;
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            if (grid[x][y] == colour)
                taken.push_back({x, y});
        }
    }
}

}  // namespace

std::vector<GemPoint> findLinesToRemove(const GemTypeGrid& grid) {
    std::vector<GemPoint> removed;
    std::vector<GemPoint> taken;
    CellFlags seen{};
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            if (!isGemColour(grid[x][y]))
                continue;
            taken.clear();
            linesThrough(grid, {x, y}, taken);
            for (const GemPoint& p : taken) {
                if (!seen[p.x][p.y]) {
                    seen[p.x][p.y] = true;
                    removed.push_back(p);
                }
            }
        }
    }
    return removed;
}

int lineRemovalScore(int balls) {
    return balls >= kMinLineLength ? 5 * balls - 15 : 0;
}

std::vector<int> emptyCellCodes(const GemTypeGrid& grid) {
    std::vector<int> codes;
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            if (grid[x][y] == kNoGem)
                codes.push_back(gemPointCode({x, y}));
        }
    }
    return codes;
}
