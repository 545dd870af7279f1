#pragma once
// What the classic scene tests stand on: the game harness with scripted rand, arc4random and
// clock, the real "GameScene.ccbi", a saved board to start from, and taps on cells.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "GameHarness.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
#include "classic/BoardString.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"

namespace classic_tests {

// Scripted system library: rand() and arc4random() play their lists and then 0; the clock stands
// at `now` unless moved.
struct ScriptedSystem {
    ScriptedRandom rand;
    std::deque<std::uint32_t> arc4;
    std::time_t now = 1700000000;
    std::vector<unsigned> seeds;

    ScriptedSystem() {
        engine::sys::Overrides o;
        o.rand = [this] { return rand(); };
        o.srand = [this](unsigned seed) { seeds.push_back(seed); };
        o.arc4random = [this] {
            if (arc4.empty())
                return std::uint32_t{0};
            std::uint32_t v = arc4.front();
            arc4.pop_front();
            return v;
        };
        o.time = [this] { return now; };
        engine::sys::install(o);
    }
    ~ScriptedSystem() { engine::sys::reset(); }
};

inline engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

// Cells from rows given top row first, one character a cell ('0'..'4' a star, '.' empty); rows
// not given are empty.
inline BoardCells cellsFromRows(const std::vector<std::string>& rowsTopFirst) {
    BoardCells cells;
    cells.fill(kCellEmpty);
    const int rows = static_cast<int>(rowsTopFirst.size());
    for (int r = 0; r < rows; ++r) {
        const std::string& line = rowsTopFirst[rows - 1 - r];
        for (int c = 0; c < static_cast<int>(line.size()) && c < kBoardWidth; ++c) {
            if (line[c] != '.')
                cells[c + kBoardWidth * r] = line[c] - '0';
        }
    }
    return cells;
}

// Stores a run to resume: this board, stage and score.
inline void storeRun(const std::vector<std::string>& rowsTopFirst, int stage = 0, int score = 0) {
    store().setBool("saved", true);
    store().setBool("fail", false);
    store().setInt("stage", stage);
    store().setInt("score", score);
    store().setString("board", boardToString(cellsFromRows(rowsTopFirst)));
}

class ClassicScene {
  public:
    explicit ClassicScene(testing_support::GameHarnessOptions options = {})
        : harness_(std::make_unique<testing_support::GameHarness>(std::move(options))) {
        // The first entry's how-to-play page is tested on its own; here the board is played.
        HowToPlayLayer::setShown(HowToPlayLayer::Page::Classic, true);
    }

    testing_support::GameHarness& h() { return *harness_; }
    ScriptedSystem& system() { return system_; }

    // Runs a new classic scene and steps the frame it enters in.
    GameScene* start(bool resume) {
        engine::Runtime::instance().runWithScene(GameScene::scene(resume));
        h().stepFrames(1);
        return current();
    }
    GameScene* current() const {
        auto screens = harness_->findAll<GameScene>();
        return screens.empty() ? nullptr : screens.front();
    }

    // The centre of a cell in design units, where the board draws it (through the board
    // layer's own transform, scaled about the middle of its bottom edge).
    engine::Vec2 cellCentre(int col, int row) const {
        engine::Node* board = harness_->find("gameLayer");
        return board->convertToWorldSpace(
            {col * kGemSize + kGemSize / 2.0f, row * kGemSize + kGemSize / 2.0f});
    }
    void tapCell(int col, int row) { h().tap(cellCentre(col, row)); }

    // Steps until the board is settled and nothing is pending (at most `limit` frames).
    void settle(int limit = 120) {
        for (int i = 0; i < limit && !current()->board().isSettled(); ++i)
            h().stepFrames(1);
    }

    // Rows of the board, top first, as cellsFromRows takes them.
    std::vector<std::string> rows(int count) const {
        std::vector<std::string> out;
        for (int r = count - 1; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < kBoardWidth; ++c) {
                int v = current()->getGemType(c, r);
                line += v >= 0 ? static_cast<char>('0' + v) : (v == kCellEmpty ? '.' : '*');
            }
            out.push_back(line);
        }
        return out;
    }

    int count(const std::vector<std::string>& names, const std::string& name) const {
        int n = 0;
        for (const auto& s : names)
            n += s == name;
        return n;
    }

  private:
    // The harness first: it puts the system library back to the real one when it starts.
    std::unique_ptr<testing_support::GameHarness> harness_;
    ScriptedSystem system_;
};

}  // namespace classic_tests
