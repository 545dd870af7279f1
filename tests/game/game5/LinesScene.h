#pragma once
// What the lines scene tests stand on: the game harness with a scripted arc4random, a saved
// board written from a picture, the running PlayScene, and taps on board cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "Game5/BoardText.h"
#include "Game5/Game5Data.h"
#include "Game5/LinesRules.h"
#include "Game5/PlayScene.h"
#include "GameHarness.h"
#include "SeededRandom.h"
#include "engine/base/System.h"
#include "engine/render/FrameCatalog.h"
#include "engine/runtime/Runtime.h"

namespace lines_tests {

// The answers arc4random gives, in order. A draw may be computed when it is taken (a cell pick
// depends on the board at that moment). Once the script has run out, a fixed generator answers,
// so every run takes the same turns.
class ScriptedDraws {
  public:
    using Draw = std::function<std::uint32_t()>;

    ScriptedDraws() { install(); }
    // Puts the script in place again (a new harness resets the seam).
    void install() {
        engine::sys::install({.arc4random = [this] { return next(); },
                              .time = [this] { return static_cast<std::time_t>(now_); }});
    }
    // What time() answers, in seconds since 1970.
    void setTime(long seconds) { now_ = seconds; }
    ~ScriptedDraws() { engine::sys::reset(); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    void add(std::uint32_t value) {
        draws_.push_back([value] { return value; });
    }
    void add(Draw draw) { draws_.push_back(std::move(draw)); }
    // A new ball of `type`: one draw for a joker, two for a colour.
    void ball(int type) {
        if (type == kGemClearsColour) {
            add(99);
        } else if (type == kGemAnyColour) {
            add(96);
        } else {
            add(0);
            add(static_cast<std::uint32_t>(type));
        }
    }
    void balls(std::initializer_list<int> types) {
        for (int type : types)
            ball(type);
    }
    // The pick of empty cell `cell` among the empty cells of `grid()` when the draw is taken.
    void cell(GemPoint cell, std::function<GemTypeGrid()> grid) {
        add([cell, grid] {
            const std::vector<int> codes = emptyCellCodes(grid());
            for (std::size_t i = 0; i < codes.size(); ++i) {
                if (codes[i] == gemPointCode(cell))
                    return static_cast<std::uint32_t>(i);
            }
            ADD_FAILURE() << "cell (" << cell.x << "," << cell.y << ") is not empty";
            return 0u;
        });
    }
    std::size_t pending() const { return draws_.size(); }
    void seed(std::uint32_t state) { sequence_.state = state; }

  private:
    std::uint32_t next() {
        if (!draws_.empty()) {
            Draw draw = std::move(draws_.front());
            draws_.pop_front();
            return draw();
        }
        return sequence_.next();
    }

    std::deque<Draw> draws_;
    testing_support::XorShift32 sequence_;
    long now_ = 1766600000;
};

class LinesSceneTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::FrameCatalog::instance().removeAll(); }

    Game5Data& data() { return *Game5Data::getInstance(); }

    // Saves `picture` as the board of a game in progress (with `score`).
    void saveBoard(const Picture& picture, int score = 0) {
        data().setBoardStr(boardText(gridOf(picture)));
        data().setScore(score);
    }

    // Runs a new lines scene and enters it.
    PlayScene* start(bool newGame = false) {
        engine::Runtime::instance().replaceScene(PlayScene::scene(newGame));
        harness_->stepFrames(1);
        return play();
    }

    PlayScene* play() const {
        auto found = harness_->findAll<PlayScene>();
        return found.empty() ? nullptr : found.front();
    }

    // The board of the running scene as types.
    GemTypeGrid grid() const {
        GemTypeGrid types = emptyGemTypeGrid();
        for (int x = 0; x < kLinesBoardSize; ++x) {
            for (int y = 0; y < kLinesBoardSize; ++y) {
                if (GemSprite* gem = play()->gemAt({x, y}))
                    types[x][y] = gem->getType();
            }
        }
        return types;
    }
    std::function<GemTypeGrid()> liveGrid() {
        return [this] { return grid(); };
    }
    int ballCount() const {
        return kLinesBoardSize * kLinesBoardSize - static_cast<int>(emptyCellCodes(grid()).size());
    }

    // The centre of a cell on the screen (the board's bottom edge is at y = 60).
    static engine::Vec2 cellCentre(GemPoint p) {
        return {(p.x + 0.5f) * kLinesCellSize, 60 + (p.y + 0.5f) * kLinesCellSize};
    }
    void tapCell(GemPoint p) { harness_->tap(cellCentre(p)); }
    // Selects `from`, taps `to` and lets the walk and its round end.
    void move(GemPoint from, GemPoint to) {
        tapCell(from);
        tapCell(to);
        harness_->stepSeconds(2.5);
    }

    std::vector<std::string> previewTypes() const {
        std::vector<std::string> out;
        for (const auto& child : play()->getPreviewNode()->getChildren())
            out.push_back(std::to_string(static_cast<GemSprite*>(child.get())->getType()));
        return out;
    }

    std::unique_ptr<testing_support::GameHarness> harness_ =
        std::make_unique<testing_support::GameHarness>();
    ScriptedDraws draws_;
};

// A board of 100 balls without a line anywhere: type (x + 2y) mod 5 changes along every axis.
inline Picture fullBoardWithoutLines() {
    Picture picture;
    for (int y = kLinesBoardSize - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kLinesBoardSize; ++x)
            row += static_cast<char>('0' + (x + 2 * y) % 5);
        picture.push_back(row);
    }
    return picture;
}

}  // namespace lines_tests
