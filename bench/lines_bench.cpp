// The lines mode's two searches: a path corner to corner, on an open grid and through a
// serpentine maze, and the line search of a round on a board of 99 balls (the scene's own
// calcBoardResult, and the rule it stands on alone).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Game5/BoardText.h"
#include "Game5/Game5Data.h"
#include "Game5/LinesRules.h"
#include "Game5/PathFinder.h"
#include "Game5/PlayScene.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/EngineSession.h"
#include "engine/runtime/Runtime.h"
#include "services/ResourcePaths.h"

namespace {

void openGrid() {
    std::memset(walkability, 0, sizeof walkability);
}

// Walls in columns 1, 3, 5 and 7 with one gap each, at the top and the bottom in turn: the
// path from (0, 0) to (9, 9) winds through all of them (54 steps).
void mazeGrid() {
    openGrid();
    for (int x = 1; x <= 7; x += 2) {
        const int gap = (x / 2) % 2 == 0 ? 9 : 0;
        for (int y = 0; y < kPathGridSize; ++y)
            walkability[x][y] = y == gap ? 0 : kPathBlocked;
    }
}

void findCornerToCorner(benchmark::State& state) {
    InitializePathfinder();
    int steps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindPath(1, 0, 0, 9, 9));
        steps = pathLength[1];
    }
    state.counters["steps"] = steps;
}

void BM_FindPathOpenGrid(benchmark::State& state) {
    openGrid();
    findCornerToCorner(state);
}
BENCHMARK(BM_FindPathOpenGrid);

void BM_FindPathMaze(benchmark::State& state) {
    mazeGrid();
    findCornerToCorner(state);
}
BENCHMARK(BM_FindPathMaze);

// 99 balls, type (x + 2y) mod 5, which makes no line along any axis; (9, 9) is empty.
GemTypeGrid boardWithoutLines() {
    GemTypeGrid grid = emptyGemTypeGrid();
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y)
            grid[x][y] = (x + 2 * y) % 5;
    }
    grid[9][9] = kNoGem;
    return grid;
}

void BM_FindLinesToRemove(benchmark::State& state) {
    const GemTypeGrid grid = boardWithoutLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(findLinesToRemove(grid));
}
BENCHMARK(BM_FindLinesToRemove);

void BM_CalcBoardResultFullBoard(benchmark::State& state) {
    engine::SessionOptions services;
    services.resourceRoots = std::vector<std::string>{PROJECT_RESOURCES_DIR};
    services.searchPaths = resourceSearchPaths("en", false);
    services.language = "en";
    engine::EngineSession session(std::move(services));
    engine::Resources::instance().loadLookupDictionary("fileLookup.plist");
    Game5Data& data = *Game5Data::getInstance();
    data.setIsFirstPlay(false);
    data.setScore(5);
    data.setBoardStr(boardText(boardWithoutLines()));
    auto& rt = engine::Runtime::instance();
    rt.runWithScene(PlayScene::scene(false));
    rt.frame(1.0f / 60);  // entered: the board is restored
    auto* play = static_cast<PlayScene*>(rt.getRunningScene()->getChildren().front().get());
    for (auto _ : state)
        play->calcBoardResult();
    state.counters["balls"] = 99;
}
BENCHMARK(BM_CalcBoardResultFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
