// The autoplayer: its options, and short seeded runs of each mode that finish their games
// without a fault and play the same games for the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplayOptions.h"
#include "Autoplayer.h"

namespace {

AutoplayResult play(int games, unsigned seed, const std::string& mode = "block") {
    AutoplayOptions o;
    o.mode = mode;
    o.games = games;
    o.seed = seed;
    o.resources = PROJECT_RESOURCES_DIR;
    Autoplayer player(o);
    return player.run();
}

TEST(AutoplayOptionsTest, ReadsEachOptionAndRefusesBadValues) {
    std::string error;
    auto o = parseAutoplayOptions(
        {"--mode", "block", "--games", "12", "--seconds", "90.5", "--seed", "42", "--screenshots",
         "/tmp/s", "--every", "2", "--lang", "zh", "--quiet", "--size", "540x960"},
        &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->games, 12);
    EXPECT_DOUBLE_EQ(o->seconds, 90.5);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->screenshots, "/tmp/s");
    EXPECT_DOUBLE_EQ(o->screenshotEvery, 2);
    EXPECT_EQ(o->language, "zh");
    EXPECT_TRUE(o->quiet);
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 960);
    EXPECT_TRUE(o->draw);

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--mode", "chess"},
                                                {"--games", "0"},
                                                {"--seconds", "-1"},
                                                {"--every", "x"},
                                                {"--seed", "-3"},
                                                {"--size", "540"},
                                                {"--size", "8x8"},
                                                {"--games"},
                                                {"--fast"}}) {
        SCOPED_TRACE(bad.front());
        EXPECT_FALSE(parseAutoplayOptions(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AutoplayTest, BlockGamesFinishWithoutAFaultAndASeedPlaysTheSameGames) {
    const AutoplayResult first = play(5, 11);
    EXPECT_TRUE(first.faults.empty()) << first.faults.front();
    ASSERT_EQ(first.games.size(), 5u);
    for (const GameRecord& g : first.games) {
        SCOPED_TRACE(g.number);
        EXPECT_GT(g.moves, 3);  // at least the first tray fits on an empty grid
        EXPECT_GE(g.score, g.moves);
        EXPECT_GT(g.frames, 0);
    }
    const AutoplayResult again = play(5, 11);
    ASSERT_EQ(again.games.size(), 5u);
    const AutoplayResult other = play(5, 12);
    bool differs = false;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(again.games[i].moves, first.games[i].moves);
        EXPECT_EQ(again.games[i].score, first.games[i].score);
        EXPECT_EQ(again.games[i].frames, first.games[i].frames);
        differs = differs || other.games[i].score != first.games[i].score;
    }
    EXPECT_TRUE(differs);
}

TEST(AutoplayTest, ClassicAndLinesGamesReachTheirEndAndASeedPlaysTheSameGames) {
    struct Case {
        const char* mode;
        int leastMoves;  // classic: a stage takes more than a few groups; lines: 8 balls, then
                         // 3 a move on 100 cells
    };
    for (const Case& c : {Case{"classic", 5}, Case{"lines", 20}}) {
        SCOPED_TRACE(c.mode);
        const AutoplayResult first = play(2, 5, c.mode);
        EXPECT_TRUE(first.faults.empty()) << first.faults.front();
        ASSERT_EQ(first.games.size(), 2u);
        for (const GameRecord& g : first.games) {
            EXPECT_GE(g.stage, 1);
            EXPECT_GT(g.moves, c.leastMoves);
        }
        const AutoplayResult again = play(2, 5, c.mode);
        ASSERT_EQ(again.games.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(again.games[i].moves, first.games[i].moves);
            EXPECT_EQ(again.games[i].score, first.games[i].score);
            EXPECT_EQ(again.games[i].frames, first.games[i].frames);
        }
    }
}

TEST(AutoplayTest, AReportLineSaysWhatAGameReached) {
    EXPECT_EQ(describeGame("block", {3, 27, 412, 0, 1830}),
              "game 3: block, 27 moves, score 412, 1830 frames (30.5 s)");
    EXPECT_EQ(describeGame("classic", {1, 90, 5155, 3, 2515}),
              "game 1: classic, 90 moves, score 5155, stage 3, 2515 frames (41.9 s)");
    EXPECT_EQ(describeAverages("block", {{1, 10, 100, 0, 60}, {2, 20, 200, 0, 120}}),
              "block: 2 games; on average 15.0 moves, score 150.0, 90 frames (1.5 s)");
}

}  // namespace
