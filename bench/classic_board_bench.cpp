// The classic board's per-frame step on its worst frame (every column full of stars in flight)
// and the move search on a full board without a move. Figures: docs/performance.md.
#include <benchmark/benchmark.h>

#include "classic/ClassicBoard.h"

namespace {

struct CountingPictures : BoardPictures {
    int placed = 0;
    int addStarPicture(int, float, float) override { return placed++; }
    void placePicture(int, float, float) override { ++placed; }
    void playLandingSound(int) override {}
};

// Ten stars in flight in every column, high enough that none lands in the measured frame.
void putEveryStarInFlight(ClassicBoard& board) {
    for (int c = 0; c < kBoardWidth; ++c) {
        for (int k = 0; k < kBoardHeight; ++k)
            board.launchStar(c, (c + k) % 5, c * 10 + k, 50.0f + static_cast<float>(k));
    }
}

// Not inlined, so that callgrind can count its instructions alone (--toggle-collect).
[[gnu::noinline]] void perFrameStep(ClassicBoard& board) {
    board.removeMarkedGems();
    board.fillStep();
    board.closeEmptyColumns();
    board.fallStep();
    if (board.isSettled() && board.isBoardFull())
        benchmark::DoNotOptimize(board.findMove());
}

void BM_PerFrameStepAllColumnsFalling(benchmark::State& state) {
    CountingPictures pictures;
    ClassicBoard start(&pictures, [] { return 0; });
    start.finishFill();
    putEveryStarInFlight(start);
    ClassicBoard board = start;
    for (auto _ : state) {
        board = start;  // the lists keep their room: no allocation
        perFrameStep(board);
        benchmark::DoNotOptimize(board.fallingGems(0).data());
    }
    state.counters["pictures placed"] = benchmark::Counter(static_cast<double>(pictures.placed) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PerFrameStepAllColumnsFalling);

[[gnu::noinline]] bool scanForMove(ClassicBoard& board) {
    return board.findMove();
}

void BM_FindMoveFullBoardWithoutMove(benchmark::State& state) {
    CountingPictures pictures;
    ClassicBoard board(&pictures, [] { return 0; });
    for (int row = 0; row < kBoardHeight; ++row) {
        for (int col = 0; col < kBoardWidth; ++col)
            board.stackStar(col, (col + 2 * row) % 5,
                            col + kBoardWidth * row);  // no equal neighbours
    }
    for (auto _ : state) {
        board.openAllColumns();  // the next scan is due
        benchmark::DoNotOptimize(scanForMove(board));
    }
}
BENCHMARK(BM_FindMoveFullBoardWithoutMove);

}  // namespace

BENCHMARK_MAIN();
