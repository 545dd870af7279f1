// The path search: which of the equally short paths comes out (the ball walks it), the failure
// cases, the generation marks, the follower, and a breadth-first cross-check on random grids.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "Game5/PathFinder.h"

namespace {

using Cell = std::pair<int, int>;
using Path = std::vector<Cell>;

// Runs the path search against small grids and compares the cells it stores with expected lists or
// with a plain breadth-first search. The search keeps its state in globals: the walls, the marks,
// and per slot a path length, a follower position and a bank of steps. SetUp therefore puts all of
// that back before each test, and TearDown releases it. A test blocks cells, calls FindPath for a
// slot and then reads the steps back through bank, or moves a follower along them with ReadPath.
class PathFinderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Released before the new start because InitializePathfinder keeps banks that already
        // exist, so a path from an earlier test would otherwise survive into this one.
        EndPathfinder();
        std::memset(walkability, 0, sizeof walkability);
        std::memset(whichList, 0, sizeof whichList);
        for (int slot = 0; slot < kPathSlots; ++slot) {
            pathLength[slot] = pathLocation[slot] = pathStatus[slot] = 0;
            xPath[slot] = yPath[slot] = 0;
        }
        // Goes together with the zeroed whichList: the marks there only mean something relative to
        // this counter, which moves on by 2 with each search that runs.
        onClosedList = kPathFirstMark;
        InitializePathfinder();
    }
    void TearDown() override {
        // The resize hook is global as well. The failing one that a test installs must go, or
        // later tests could not store a path.
        setPathBankResize(nullptr);
        EndPathfinder();
    }

    // Steps count from 1 and leave out the start; the last one is the target. In the raw bank,
    // step k lies at indices 2k - 2 (x) and 2k - 1 (y), so step 2 is at 2 and 3.
    static Path bank(int slot) {
        Path path;
        for (int k = 1; k <= pathLength[slot]; ++k)
            path.emplace_back(ReadPathX(slot, k), ReadPathY(slot, k));
        return path;
    }
    static void block(int x, int y) { walkability[x][y] = kPathBlocked; }
};

// Without walls many paths are equally short: (0, 0) to (3, 2) takes 5 steps in 10 possible
// orders. The lists pin the one chosen, so a change that still finds shortest paths can fail here.
TEST_F(PathFinderTest, OpenGridGivesTheTieBrokenPath) {
    struct Case {
        Cell start, target;
        Path expected;
    };
    const Case cases[] = {
        {{0, 0}, {3, 2}, {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {{5, 5}, {2, 7}, {{5, 6}, {5, 7}, {4, 7}, {3, 7}, {2, 7}}},
        {{5, 5}, {2, 2}, {{4, 5}, {3, 5}, {2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {{5, 5}, {8, 2}, {{6, 5}, {7, 5}, {8, 5}, {8, 4}, {8, 3}, {8, 2}}},
        {{5, 5}, {8, 8}, {{5, 6}, {5, 7}, {5, 8}, {6, 8}, {7, 8}, {8, 8}}},
        {{4, 4}, {4, 5}, {{4, 5}}},  // adjacent: one step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from (" << c.start.first << "," << c.start.second << ") to ("
                     << c.target.first << "," << c.target.second << ")");
        ASSERT_EQ(FindPath(1, c.start.first, c.start.second, c.target.first, c.target.second),
                  kPathFound);
        EXPECT_EQ(pathLength[1], static_cast<int>(c.expected.size()));
        EXPECT_EQ(bank(1), c.expected);
        // The lines mode never sets pathStatus, so the follower stays at the start.
        EXPECT_EQ(xPath[1], c.start.first);
        EXPECT_EQ(yPath[1], c.start.second);
    }
}

// On these grids the tie rules of the heap decide between equally short paths: a gap that
// sinks only below children of strictly lower F, a right child taken only on strictly lower F,
// a single child taken only on strictly lower F, or a re-costed item rising above equal F, each
// gives a different path on at least one of them.
TEST_F(PathFinderTest, HeapTieRulesDecideAroundBlockedCells) {
    struct Case {
        std::vector<Cell> blocked;
        Cell start, target;
        Path expected;
    };
    // The walls lengthen none of these paths. The first goes 3 columns and 7 rows in 10 steps, the
    // second takes 4 + 5 = 9 and the third 9 + 6 = 15, so only the choice among equals is tested.
    const Case cases[] = {
        {{{9, 5}},
         {6, 8},
         {9, 1},
         {{7, 8}, {7, 7}, {7, 6}, {7, 5}, {8, 5}, {8, 4}, {9, 4}, {9, 3}, {9, 2}, {9, 1}}},
        {{{5, 5}},
         {9, 9},
         {5, 4},
         {{9, 8}, {9, 7}, {8, 7}, {7, 7}, {7, 6}, {7, 5}, {6, 5}, {6, 4}, {5, 4}}},
        {{{2, 6}, {6, 9}},
         {9, 3},
         {0, 9},
         {{8, 3},
          {7, 3},
          {7, 4},
          {7, 5},
          {7, 6},
          {7, 7},
          {6, 7},
          {6, 8},
          {5, 8},
          {5, 9},
          {4, 9},
          {3, 9},
          {2, 9},
          {1, 9},
          {0, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from (" << c.start.first << "," << c.start.second << ") to ("
                     << c.target.first << "," << c.target.second << ")");
        // SetUp runs once per test, not once per case, so the walls of the case before have to be
        // cleared here.
        std::memset(walkability, 0, sizeof walkability);
        for (const Cell& cell : c.blocked)
            block(cell.first, cell.second);
        ASSERT_EQ(FindPath(1, c.start.first, c.start.second, c.target.first, c.target.second),
                  kPathFound);
        EXPECT_EQ(bank(1), c.expected);
    }
}

// The wall leaves only (5, 9) open. The way up takes 7 steps, across 6 and down 7, which makes 20;
// the expected list adds up the same way as 1 + 8 + 4 + 7.
TEST_F(PathFinderTest, WallWithAGapAtTheTopGivesTheTwentyStepPath) {
    for (int y = 0; y <= 8; ++y)
        block(5, y);
    ASSERT_EQ(FindPath(1, 2, 2, 8, 2), kPathFound);
    Path expected{{3, 2}};
    for (int y = 2; y <= 9; ++y)
        expected.emplace_back(4, y);
    for (int x = 5; x <= 8; ++x)
        expected.emplace_back(x, 9);
    for (int y = 8; y >= 2; --y)
        expected.emplace_back(8, y);
    ASSERT_EQ(expected.size(), 20u);
    EXPECT_EQ(bank(1), expected);
}

TEST_F(PathFinderTest, FullWallExhaustsTheSearchAndKeepsTheOldBank) {
    ASSERT_EQ(FindPath(1, 2, 2, 2, 4), kPathFound);
    // 77 is no cell of the grid, so finding it afterwards proves that the failed search did not
    // write the follower position.
    xPath[1] = 77;
    for (int y = 0; y < kPathGridSize; ++y)
        block(5, y);
    EXPECT_EQ(FindPath(1, 2, 2, 8, 2), kPathNone);
    EXPECT_EQ(pathLength[1], 0);
    EXPECT_EQ(xPath[1], 77);  // left alone when the open list runs dry
    EXPECT_EQ(pathBank[1][2], 2);
    EXPECT_EQ(pathBank[1][3], 4);  // old contents stay in place
}

TEST_F(PathFinderTest, BlockedTargetFailsAtOnceAndPointsTheFollowerAtTheStart) {
    block(6, 6);
    // An unchanged counter shows that the call returned before it took new marks, unlike a search
    // that runs and finds nothing.
    const int marks = onClosedList;
    EXPECT_EQ(FindPath(1, 3, 4, 6, 6), kPathNone);
    EXPECT_EQ(xPath[1], 3);
    EXPECT_EQ(yPath[1], 4);
    EXPECT_EQ(onClosedList, marks);
}

TEST_F(PathFinderTest, StartOnABlockedCellStillSearches) {
    block(0, 0);
    ASSERT_EQ(FindPath(1, 0, 0, 1, 0), kPathFound);
    EXPECT_EQ(bank(1), (Path{{1, 0}}));
}

TEST_F(PathFinderTest, SameCellOnAFreshSlotIsNoPathAndTouchesNothing) {
    const int marks = onClosedList;
    xPath[1] = 9;
    EXPECT_EQ(FindPath(1, 4, 4, 4, 4), kPathNone);
    EXPECT_EQ(onClosedList, marks);
    EXPECT_EQ(xPath[1], 9);
    // With start equal to target the answer depends on pathLocation: the 0 from SetUp gives
    // kPathNone, a follower already at step 2 gives kPathFound.
    pathLocation[1] = 2;  // a follower under way
    EXPECT_EQ(FindPath(1, 4, 4, 4, 4), kPathFound);
}

TEST_F(PathFinderTest, DiagonalsAreNeverUsed) {
    // (1, 1) is reachable diagonally from (0, 0) through two free cells; the path goes around.
    ASSERT_EQ(FindPath(1, 0, 0, 1, 1), kPathFound);
    EXPECT_EQ(pathLength[1], 2);
    // These two cells are the only straight ways out of (0, 0). The target stays free, yet only a
    // diagonal could reach it now.
    block(1, 0);
    block(0, 1);
    EXPECT_EQ(FindPath(1, 0, 0, 1, 1), kPathNone);
}

TEST_F(PathFinderTest, MarksWrapOnlyPastTheLimit) {
    struct Case {
        int before, closedMark;
        bool cleared;
    };
    // A search normally adds 2 to the counter, so 1000000 becomes 1000002. Starting from 1000002
    // the marks are wiped and counting restarts low, which gives 12. Opened cells carry the closed
    // mark less 1.
    const Case cases[] = {{1000002, 12, true}, {1000000, 1000002, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Set again for each case, since the wrap in the first one zeroes it. The value matches
        // neither mark in use, so the search must treat the cell as unvisited.
        whichList[9][9] = 555;  // a stale mark of some earlier search
        onClosedList = c.before;
        ASSERT_EQ(FindPath(1, 0, 0, 0, 2), kPathFound);
        EXPECT_EQ(onClosedList, c.closedMark);
        EXPECT_EQ(whichList[0][0], c.closedMark);      // the start, popped
        EXPECT_EQ(whichList[0][2], c.closedMark - 1);  // the target, opened
        EXPECT_EQ(whichList[9][9], c.cleared ? 0 : 555);
        EXPECT_EQ(bank(1), (Path{{0, 1}, {0, 2}}));
    }
}

// Both searches share the walls and marks but not the banks. Slot 0 is read only after slot 1 has
// searched, so an overwrite would show.
TEST_F(PathFinderTest, SlotsKeepTheirOwnPaths) {
    ASSERT_EQ(FindPath(0, 0, 0, 0, 3), kPathFound);
    ASSERT_EQ(FindPath(1, 9, 9, 8, 9), kPathFound);
    EXPECT_EQ(bank(0), (Path{{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(bank(1), (Path{{8, 9}}));
}

TEST_F(PathFinderTest, StepsOutsideThePathReadAsNoStep) {
    ASSERT_EQ(FindPath(1, 0, 0, 0, 2), kPathFound);
    // The path has two steps, so 0 and 3 are the nearest values outside it on either side.
    for (int step : {-1, 0, 3, 100}) {
        EXPECT_EQ(ReadPathX(1, step), kPathNoStep);
        EXPECT_EQ(ReadPathY(1, step), kPathNoStep);
    }
    EXPECT_EQ(ReadPathX(5, 1), kPathNoStep);
    // TearDown calls this again, so releasing twice in a row has to work.
    EndPathfinder();
    EXPECT_EQ(ReadPathX(1, 1), kPathNoStep);
}

// One bad argument per call: a negative start, a target column just past the last one, 9, and a
// slot that does not exist. None of them may use up marks.
TEST_F(PathFinderTest, OutsideInputIsNoPath) {
    const int marks = onClosedList;
    EXPECT_EQ(FindPath(1, -1, 0, 3, 3), kPathNone);
    EXPECT_EQ(FindPath(1, 0, 0, 10, 3), kPathNone);
    EXPECT_EQ(FindPath(2, 0, 0, 3, 3), kPathNone);
    EXPECT_EQ(onClosedList, marks);
}

TEST_F(PathFinderTest, FailedBankResizeKeepsTheOldPathAndReportsNone) {
    ASSERT_EQ(FindPath(1, 0, 0, 2, 0), kPathFound);
    // Stands in for an allocation that fails. The grid is open, so the search itself would succeed
    // and only storing the path can go wrong.
    setPathBankResize([](void*, std::size_t) -> void* { return nullptr; });
    EXPECT_EQ(FindPath(1, 0, 0, 0, 5), kPathNone);
    EXPECT_EQ(pathLength[1], 0);
    EXPECT_EQ(ReadPathX(1, 1), kPathNoStep);
    // The old steps (1, 0) and (2, 0) are still in memory. The length of 0 is what keeps ReadPathX
    // from handing them out as the new path.
    EXPECT_EQ(pathBank[1][0], 1);
    EXPECT_EQ(pathBank[1][2], 2);
}

TEST_F(PathFinderTest, InitializingAgainKeepsTheBanks) {
    ASSERT_EQ(FindPath(1, 0, 0, 2, 0), kPathFound);
    // Comparing the pointer as well as the steps shows that the same block is kept, not a new one
    // with equal contents.
    int* before = pathBank[1];
    InitializePathfinder();
    EXPECT_EQ(pathBank[1], before);
    EXPECT_EQ(bank(1), (Path{{1, 0}, {2, 0}}));
}

TEST_F(PathFinderTest, FollowerWalksThePathCellByCell) {
    ASSERT_EQ(FindPath(1, 0, 0, 0, 2), kPathFound);
    // FindPath leaves the status at 0, and with 0 ReadPath just aims at the position it is given,
    // as the last call below shows. Following has to be switched on by hand.
    pathStatus[1] = 1;
    ReadPath(1, 0, 0, 1);  // starting: heads for step 1
    EXPECT_EQ(pathLocation[1], 1);
    EXPECT_EQ(std::make_pair(xPath[1], yPath[1]), Cell(0, 1));
    ReadPath(1, 0, 0, 1);  // not there yet: same step
    EXPECT_EQ(pathLocation[1], 1);
    ReadPath(1, 0, 1, 1);  // reached step 1: heads for step 2
    EXPECT_EQ(std::make_pair(xPath[1], yPath[1]), Cell(0, 2));
    EXPECT_EQ(pathStatus[1], 1);
    ReadPath(1, 0, 2, 1);  // at the target
    EXPECT_EQ(pathStatus[1], 0);
    ReadPath(1, 3, 3, 1);  // no path followed: stays put
    EXPECT_EQ(std::make_pair(xPath[1], yPath[1]), Cell(3, 3));
}

// Breadth-first distance from start to every cell through walkable cells (the start's own
// walkability is not looked at); -1 where unreachable.
std::array<std::array<int, kPathGridSize>, kPathGridSize> bfsDistances(Cell start) {
    std::array<std::array<int, kPathGridSize>, kPathGridSize> distance;
    for (auto& column : distance)
        column.fill(-1);
    std::deque<Cell> queue{start};
    distance[start.first][start.second] = 0;
    while (!queue.empty()) {
        // Copies the cell. A reference into the queue would dangle after the pop on the next line.
        const auto [x, y] = queue.front();
        queue.pop_front();
        const Cell steps[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [a, b] : steps) {
            // The bounds come first so that the array reads after them never go outside the grid.
            // A distance other than -1 marks a cell as visited.
            if (a < 0 || b < 0 || a >= kPathGridSize || b >= kPathGridSize ||
                walkability[a][b] == kPathBlocked || distance[a][b] != -1) {
                continue;
            }
            // Cells leave the queue in order of distance, so the first visit already gives the
            // shortest one and is never revised.
            distance[a][b] = distance[x][y] + 1;
            queue.emplace_back(a, b);
        }
    }
    return distance;
}

TEST_F(PathFinderTest, AgreesWithBreadthFirstSearchOnRandomGrids) {
    // The fixed seed makes the engine repeat its numbers on each run, so a failing grid number can
    // be found again. The distributions may differ between standard libraries.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> coordinate(0, kPathGridSize - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    // Counted so that the test cannot pass on one outcome alone, for example if changed densities
    // left hardly any target out of reach.
    int found = 0;
    int none = 0;
    for (int grid = 0; grid < 4000; ++grid) {
        const int density = percent(random) * 6 / 10;  // 0 .. 59 % blocked
        for (auto& column : walkability) {
            for (char& cell : column)
                cell = percent(random) < density ? kPathBlocked : 0;
        }
        const Cell start{coordinate(random), coordinate(random)};
        Cell target{coordinate(random), coordinate(random)};
        // An equal start and target follows its own rule, so the target moves one column on, from
        // column 9 round to 0.
        if (target == start)
            target.first = (target.first + 1) % kPathGridSize;
        SCOPED_TRACE(::testing::Message() << "grid " << grid);

        const auto distance = bfsDistances(start);
        const bool reachable = walkability[target.first][target.second] != kPathBlocked &&
                               distance[target.first][target.second] > 0;
        const int result = FindPath(1, start.first, start.second, target.first, target.second);
        ASSERT_EQ(result, reachable ? kPathFound : kPathNone);
        if (!reachable) {
            ++none;
            continue;
        }
        ++found;
        // Only the length is compared with the breadth-first result, because several paths can be
        // equally short. The loop below then checks that the stored steps form a real path.
        ASSERT_EQ(pathLength[1], distance[target.first][target.second]);
        Cell at = start;
        for (const Cell& step : bank(1)) {
            // The sum is 0 for a repeated cell and 2 for a diagonal, so exactly 1 means one
            // straight step.
            ASSERT_EQ(std::abs(step.first - at.first) + std::abs(step.second - at.second), 1);
            ASSERT_NE(walkability[step.first][step.second], kPathBlocked);
            at = step;
        }
        ASSERT_EQ(at, target);
    }
    // Both outcomes were exercised in numbers.
    EXPECT_GT(found, 1000);
    EXPECT_GT(none, 500);
}

}  // namespace
