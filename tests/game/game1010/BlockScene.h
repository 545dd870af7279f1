#pragma once
// The block scene in the game harness: scripted arc4random draws, a saved game written before
// the scene starts, and drags that put a tray piece's box corner on a chosen grid point.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "GameHarness.h"
#include "HowToPlayLayer.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"

namespace block_test {

// An arc4random draw pair for one tray slot: colour, then shape.
struct Draw {
    std::uint32_t color;
    std::uint32_t shape;
};

class BlockScene {
  public:
    explicit BlockScene(testing_support::GameHarnessOptions options = {})
        : harness_(std::move(options)) {
        engine::sys::install({.arc4random = [this]() -> std::uint32_t {
            if (draws_.empty())
                return 0;
            const std::uint32_t v = draws_.front();
            draws_.pop_front();
            return v;
        }});
        // The first entry's how-to-play page is tested on its own; here the grid is played.
        HowToPlayLayer::setShown(HowToPlayLayer::Page::Block, true);
    }

    ~BlockScene() { engine::sys::reset(); }

    testing_support::GameHarness& h() { return harness_; }
    Block1010GameData& data() { return *Block1010GameData::getInstance(); }

    void queueDraws(const std::vector<Draw>& draws) {
        for (const Draw& d : draws) {
            draws_.push_back(d.color);
            draws_.push_back(d.shape);
        }
    }
    std::size_t drawsLeft() const { return draws_.size() / 2; }

    // A saved game: the map text (empty for none) and the three piece texts.
    void saveGame(int score, const std::string& map, const std::vector<std::string>& pieces) {
        data().setSavedScore(score);
        data().setSavedMap(map);
        for (int slot = 0; slot < 3; ++slot)
            data().setSavedNextBlock(slot,
                                     slot < static_cast<int>(pieces.size()) ? pieces[slot] : "");
    }

    Game1010Layer& start() {
        engine::Runtime::instance().runWithScene(Game1010Layer::scene());
        harness_.stepFrames(1);
        return layer();
    }

    Game1010Layer& layer() const {
        auto layers = harness_.findAll<Game1010Layer>();
        EXPECT_EQ(layers.size(), 1u);
        return *layers.front();
    }

    std::vector<Block1010*> trayPieces() const {
        std::vector<Block1010*> out;
        for (const auto& c : layer().getTray()->getChildren()) {
            if (auto* p = dynamic_cast<Block1010*>(c.get()))
                out.push_back(p);
        }
        return out;
    }

    Block1010* pieceInSlot(int slot) const {
        for (Block1010* p : trayPieces()) {
            if (p->getTrayIndex() == slot)
                return p;
        }
        return nullptr;
    }

    // Where the touch goes to take a tray piece: the centre of its grab area, in design units.
    engine::Vec2 grabPoint(const Block1010* piece) const {
        const engine::Rect box = piece->getTouchBox();
        return layer().getTray()->convertToWorldSpace({box.midX(), box.midY()});
    }

    // The lower left corner of the piece's box in the grid picture's coordinates.
    engine::Vec2 cornerInGrid(const Block1010* piece) const {
        const engine::Vec2 world =
            layer().getTray()->convertToWorldSpace(piece->getBoundingBox().origin);
        return layer().getGrid()->convertToNodeSpace(world);
    }

    // Presses on the piece, moves so that its box corner sits at `corner` (grid picture
    // coordinates) and lifts the finger, a frame between the steps.
    void dragCornerTo(Block1010* piece, engine::Vec2 corner) {
        const engine::Vec2 from = grabPoint(piece);
        harness_.press(from);
        harness_.stepFrames(1);
        const engine::Vec2 now = layer().getGrid()->convertToWorldSpace(cornerInGrid(piece));
        const engine::Vec2 target = layer().getGrid()->convertToWorldSpace(corner);
        const engine::Vec2 to = from + (target - now);
        harness_.move(to);
        harness_.stepFrames(1);
        harness_.release(to);
        harness_.stepFrames(1);
    }

    // The piece of `slot` dropped on cell (x, y).
    void dropOnCell(int slot, int x, int y) {
        Block1010* piece = pieceInSlot(slot);
        ASSERT_NE(piece, nullptr) << "no piece in slot " << slot;
        dragCornerTo(piece, {32.0f * x + 3, 32.0f * y + 3});
    }

  private:
    testing_support::GameHarness harness_;
    std::deque<std::uint32_t> draws_;
};

// A map text with the cells listed as "colour at (x, y)" and the rest empty.
struct MapCell {
    int x, y, color;
};
std::string mapText(const std::vector<MapCell>& cells);
// Every cell of a colour except the listed ones.
std::string fullMapExcept(const std::vector<std::pair<int, int>>& holes, int color = 2);
// Holes on the diagonal and beside (0, 0): a single square fills (0, 0) without completing a
// line, and then no 3 x 3 square fits anywhere.
std::string crowdedMap(int color = 2);

}  // namespace block_test
