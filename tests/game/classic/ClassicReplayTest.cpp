// The seeded replay of the classic mode: scripted rand, arc4random and clock, a fixed list of
// taps and prop presses through the harness over two stages, and one hash of the final board,
// score, stage and store. Any change of behaviour changes the hash; docs/testing.md says how to
// renew it on purpose.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ClassicSceneSupport.h"
#include "StateHash.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::store;
using testing_support::StateHash;

constexpr std::uint64_t kExpectedHash = 31470691105888836ull;

// Taps every cell, bottom row first, left to right.
void sweep(ClassicScene& t) {
    for (int row = 0; row < kBoardHeight; ++row) {
        for (int col = 0; col < kBoardWidth; ++col)
            t.tapCell(col, row);
    }
}

TEST(ClassicReplay, TwoStagesOfFixedTapsGiveTheExpectedState) {
    ClassicScene t;
    classic_tests::Lcg rand{20261224};
    classic_tests::Lcg arc4{7};
    for (int i = 0; i < 4000; ++i) {
        t.system().rand.values.push_back(rand.next());
        t.system().arc4.push_back(static_cast<std::uint32_t>(arc4.next()) * 2u + 1u);
    }
    GameScene* scene = t.start(false);
    t.h().stepFrames(100);  // the fill
    t.settle();
    t.h().tap("btnRefresh");
    t.h().stepFrames(40);
    t.h().tap("btnBomb");
    t.tapCell(4, 0);
    t.settle();
    for (int pass = 0; pass < 12 && !scene->isGameOver(); ++pass)
        sweep(t);
    t.h().stepSeconds(12);  // the end show, "Win" and the next stage's splash
    EXPECT_EQ(scene->getStage(), 1) << "the first stage is passed";
    t.h().stepFrames(100);
    t.settle();
    for (int pass = 0; pass < 12 && !scene->isGameOver(); ++pass)
        sweep(t);
    t.h().stepSeconds(4);

    StateHash hash;
    for (int v : scene->board().boardTypes())
        hash.add(v);
    hash.add(scene->getScore());
    hash.add(scene->getStage());
    for (const char* key : {"saved", "fail", "newHighScoreAwarded"})
        hash.add(store().getBool(key, false) ? 1 : 0);
    for (const char* key : {"stage", "score", "lasc", "highscore", "prop", "ml", "stageInitScore"})
        hash.add(store().getInt(key, -1));
    hash.add(store().getString("board", "?"));
    EXPECT_EQ(hash.value(), kExpectedHash) << "score " << scene->getScore() << ", stage "
                                           << scene->getStage() << "; see docs/testing.md to renew";
}

}  // namespace
