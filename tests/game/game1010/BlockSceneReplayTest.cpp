// The seeded replay of the block mode: scripted arc4random, a fixed list of drops through the
// harness, and one hash of the final grid, tray, score and store. Any change of behaviour moves
// the hash; docs/testing.md says how to renew it on purpose.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BlockScene.h"
#include "SeededRandom.h"
#include "StateHash.h"

namespace {

using block_test::BlockScene;
using testing_support::StateHash;

struct Drop {
    int slot, x, y;
};

// Twenty placements from a new game, found once by trying the slots in order and the cells
// column by column; the last drop, left of the grid, is refused.
const Drop kDrops[] = {
    {0, 0, 0}, {1, 0, 3}, {2, 0, 6}, {0, 0, 1}, {1, 0, 9}, {2, 0, 4}, {0, 2, 0},
    {1, 2, 3}, {2, 3, 0}, {0, 2, 8}, {1, 3, 1}, {2, 3, 6}, {0, 0, 6}, {1, 4, 3},
    {2, 3, 7}, {0, 3, 0}, {1, 3, 8}, {2, 5, 4}, {0, 6, 0}, {1, 3, 2}, {2, -3, 0},
};

std::string stateText(BlockScene& s) {
    Game1010Layer& layer = s.layer();
    std::string text;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const Block1010SmallItem* item = layer.getGridItem(x, y);
            text += item ? static_cast<char>('0' + item->getColorIndex()) : '.';
        }
    }
    for (const Block1010* p : s.trayPieces()) {
        text += " " + std::to_string(p->getTrayIndex()) + ":" + std::to_string(p->getShapeIndex()) +
                "/" + std::to_string(p->getColorIndex());
    }
    text += " score " + std::to_string(layer.getScore()) + " best " +
            std::to_string(layer.getHighScore());
    text += " saved " + std::to_string(s.data().getSavedScore()) + " " + s.data().getSavedMap();
    for (int slot = 0; slot < 3; ++slot)
        text += " [" + s.data().getSavedNextBlock(slot) + "]";
    text += s.data().hasShownBreakRecord() ? " shown" : " not-shown";
    return text;
}

TEST(BlockSceneReplay, TwentyPlacementsEndInTheRecordedState) {
    BlockScene s;
    testing_support::Lcg32 sequence{20261224};
    engine::sys::install({.arc4random = [&sequence] { return sequence.next(); }});
    s.start();
    for (const Drop& d : kDrops) {
        Block1010* piece = s.pieceInSlot(d.slot);
        ASSERT_NE(piece, nullptr) << "slot " << d.slot;
        s.dropOnCell(d.slot, d.x, d.y);
        s.h().stepSeconds(0.6);
    }
    EXPECT_EQ(s.layer().getScore(), 101);
    const std::string state = stateText(s);
    EXPECT_EQ(StateHash().add(state).value(), 11237634964843723611ull) << state;
}

}  // namespace
