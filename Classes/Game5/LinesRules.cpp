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

void walk(const GemTypeGrid& grid, GemPoint from, Direction d, int colour,
          std::vector<GemPoint>& line) {
    int x = from.x + d.dx;
    int y = from.y + d.dy;
    while (validBoardXY(x, y) && grid[x][y] != kNoGem && gemTypeCanMatch(grid[x][y], colour)) {
        line.push_back({x, y});
        x += d.dx;
        y += d.dy;
    }
}

// The balls that the lines through `start` take, with the colour sweep of a type-12 ball.
std::vector<GemPoint> linesThrough(const GemTypeGrid& grid, GemPoint start) {
    const int colour = grid[start.x][start.y];
    std::vector<GemPoint> taken;
    for (const Direction& d : kAxes) {
        std::vector<GemPoint> line{start};
        walk(grid, start, d, colour, line);
        walk(grid, start, {-d.dx, -d.dy}, colour, line);
        if (static_cast<int>(line.size()) >= kMinLineLength)
            taken.insert(taken.end(), line.begin(), line.end());
    }
    bool sweeps = false;
    for (const GemPoint& p : taken)
        sweeps = sweeps || grid[p.x][p.y] == kGemClearsColour;
    if (sweeps) {
        for (int x = 0; x < kLinesBoardSize; ++x) {
            for (int y = 0; y < kLinesBoardSize; ++y) {
                if (grid[x][y] == colour)
                    taken.push_back({x, y});
            }
        }
    }
    return taken;
}

}  // namespace

std::vector<GemPoint> findLinesToRemove(const GemTypeGrid& grid) {
    std::vector<GemPoint> removed;
    CellFlags seen{};
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            if (!isGemColour(grid[x][y]))
                continue;
            for (const GemPoint& p : linesThrough(grid, {x, y})) {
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
                codes.push_back(x + kLinesBoardSize * y);
        }
    }
    return codes;
}
