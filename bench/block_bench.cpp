// The block mode's two costly moments: the end-of-game test with three pieces on a crowded grid
// where none fits (every position of every piece is tried), and one whole placement that clears
// five rows, from the drop to the completion (squares removed, tray refilled, game saved,
// judged). The scene is read from the game's own layout, off screen.
#include <benchmark/benchmark.h>

#include <string>

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "engine/runtime/EngineSession.h"

namespace {

// The game's files in English, a temporary store, silence; no platform: the benchmark steps
// nothing.
engine::SessionOptions gameServices() {
    engine::SessionOptions services;
    services.resourceRoots = std::vector<std::string>{PROJECT_RESOURCES_DIR};
    services.searchPaths = {"share/Localized_en", "./"};
    services.language = "en";
    return services;
}

// The layer of a new block scene over the saved game; the scene keeps it alive.
Game1010Layer* readLayer(engine::RefPtr<engine::Scene>& scene, const std::string& map,
                         const char* const pieces[3]) {
    auto& data = *Block1010GameData::getInstance();
    data.setSavedScore(0);
    data.setSavedMap(map);
    for (int slot = 0; slot < 3; ++slot)
        data.setSavedNextBlock(slot, pieces[slot]);
    scene = Game1010Layer::scene();
    return dynamic_cast<Game1010Layer*>(scene->getChildren().front().get());
}

// Every third cell empty along the diagonals: no 3 x 3 square, lying five or 3-cell corner fits.
std::string crowdedMap() {
    std::string map(100, '2');
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if ((x + y) % 3 == 0)
                map[10 * y + x] = 'x';
        }
    }
    return map;
}

void BM_JudgeFailNoPieceFits(benchmark::State& state) {
    engine::EngineSession session(gameServices());
    const char* const pieces[3] = {"18,0", "8,1", "14,2"};
    engine::RefPtr<engine::Scene> scene;
    Game1010Layer* layer = readLayer(scene, crowdedMap(), pieces);
    for (auto _ : state) {
        layer->judgeFail();
        state.PauseTiming();
        layer->stopAllActions();  // the game-over sequence the test starts
        state.ResumeTiming();
    }
    if (!layer->isGameOver())
        state.SkipWithError("a piece fits on the crowded grid");
}
BENCHMARK(BM_JudgeFailNoPieceFits);

void BM_PlacementClearingFiveRows(benchmark::State& state) {
    engine::EngineSession session(gameServices());
    // Rows 0 to 4 full but for column 0, which a standing five fills.
    std::string map(100, 'x');
    for (int y = 0; y < 5; ++y) {
        for (int x = 1; x < 10; ++x)
            map[10 * y + x] = '3';
    }
    const char* const pieces[3] = {"7,1", "0,2", ""};
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<engine::Scene> scene;
        Game1010Layer* layer = readLayer(scene, map, pieces);
        Block1010* piece = dynamic_cast<Block1010*>(layer->getTray()->getChildren().front().get());
        state.ResumeTiming();
        layer->placeBlock(piece, 0, 0);
        layer->onItemAllRemoved();
        state.PauseTiming();
        const bool cleared = layer->getScore() == 5 + 150;
        scene = nullptr;
        if (!cleared) {
            state.SkipWithError("the five rows were not cleared");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlacementClearingFiveRows);

}  // namespace

BENCHMARK_MAIN();
