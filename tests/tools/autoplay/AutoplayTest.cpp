// The autoplayer: its options, and short seeded runs of each mode that finish their games
// without a fault and play the same games for the same seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "AutoplayOptions.h"
#include "AutoplayTouch.h"
#include "Autoplayer.h"
#include "BlockPlayer.h"
#include "Game1010/Game1010Layer.h"
#include "GameScene.h"
#include "TempDir.h"
#include "classic/BoardString.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Plays `games` games of `mode` with the seed and returns what the run recorded. No store file is
// named, so a call does not pick up a save that an earlier call left on disk. The player is
// destroyed on return, so the callers compare results only and cannot look at the running screen.
AutoplayResult play(int games, unsigned seed, const std::string& mode = "block") {
    AutoplayOptions o;
    o.mode = mode;
    o.games = games;
    o.seed = seed;
    o.resources = PROJECT_RESOURCES_DIR;
    Autoplayer player(o);
    return player.run();
}

// Three good command lines are read field by field, then a list of bad ones must each give no
// options and an error text.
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
    // No word of the command line asks for drawing: `--size` turns it on by itself.
    EXPECT_TRUE(o->draw);
    EXPECT_TRUE(o->store.empty()) << "a store in memory unless a file is named";

    // `--save-log` and `--print-save` are accepted here because `--store` names a file and the
    // mode, left at its default, is a single one.
    o = parseAutoplayOptions({"--store", "/tmp/s.sqlite", "--background-every", "7", "--save-log",
                              "/tmp/saves.log", "--print-save"},
                             &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->store, "/tmp/s.sqlite");
    EXPECT_EQ(o->backgroundEvery, 7);
    EXPECT_EQ(o->saveLog, "/tmp/saves.log");
    EXPECT_TRUE(o->printSave);

    o = parseAutoplayOptions({"--window", "--frame-log", "/tmp/frames.log"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->window);
    EXPECT_EQ(o->frameLog, "/tmp/frames.log");

    // Each list breaks one rule. "540" has no height, "8x8" has both sides below the smallest size
    // accepted, the lone "--games" has no value after it, and the session line fails although it
    // names a store, because `--print-save` wants one mode.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--mode", "chess"},
          {"--games", "0"},
          {"--seconds", "-1"},
          {"--every", "x"},
          {"--seed", "-3"},
          {"--size", "540"},
          {"--size", "8x8"},
          {"--games"},
          {"--background-every", "0"},
          {"--save-log", "/tmp/log"},
          {"--print-save"},
          {"--mode", "session", "--store", "/tmp/s.sqlite", "--print-save"},
          {"--frame-log"},
          {"--window", "--screenshots", "/tmp/shots"},
          {"--fast"}}) {
        SCOPED_TRACE(bad.front());
        EXPECT_FALSE(parseAutoplayOptions(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Two runs with seed 11 must agree game by game in moves, score and frames, and a run with seed 12
// must not give the same five scores.
TEST(AutoplayTest, BlockGamesFinishWithoutAFaultAndASeedPlaysTheSameGames) {
    const AutoplayResult first = play(5, 11);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(first.faults.empty()) << first.faults.front();
    // An ASSERT, because the loops below index games 0 to 4.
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
    // One differing score among the five games is enough, as two seeds may reach the same score in
    // a single game by chance.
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
    // For lines, 8 balls leave 92 free cells. At 3 new balls a move they last about 30 moves even
    // when no line is ever cleared, so more than 20 moves is a bound with room to spare.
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

// In a session the number of games counts for each mode, so 2 games over three modes make the six
// records expected below, grouped by mode.
TEST(AutoplayTest, ASessionPlaysEachModeInTheMenusOrderAndLeavesThroughThePauseDialog) {
    const AutoplayResult session = play(2, 3, "session");
    EXPECT_TRUE(session.faults.empty()) << session.faults.front();
    std::vector<std::string> modes;
    for (const GameRecord& g : session.games)
        modes.push_back(g.mode);
    // A block game ends in a dialog that starts the next one: only the pause dialog's menu
    // button leads on to the lines games.
    EXPECT_EQ(modes,
              (std::vector<std::string>{"classic", "classic", "block", "block", "lines", "lines"}));
}

// In a window (SDL's dummy driver here) the same seed plays the same games as headless: each
// frame is still 1/60 s of game time. The frame log has one time a frame.
TEST(AutoplayTest, AWindowPlaysTheGamesOfHeadlessAndTheFrameLogTimesEachFrame) {
    // The last argument 0 keeps a driver that the environment already names. The variable has to
    // be set before the first window is made, since SDL reads it when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    testing_support::TempDir dir;
    std::vector<AutoplayResult> results;
    // Headless runs first, so results[0] is the headless run and results[1] the window's in the
    // comparisons after the loop.
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        AutoplayOptions o;
        o.mode = "block";
        o.games = 1;
        o.seed = 11;
        o.width = 64;
        o.height = 96;
        o.window = window;
        o.resources = PROJECT_RESOURCES_DIR;
        o.frameLog = dir.file(window ? "window.log" : "headless.log");
        {
            // The player is gone before its log is opened below, so whatever it still writes or
            // flushes on destruction is in the file by then.
            Autoplayer player(o);
            results.push_back(player.run());
        }
        const AutoplayResult& r = results.back();
        EXPECT_TRUE(r.faults.empty()) << r.faults.front();
        ASSERT_EQ(r.games.size(), 1u);
        std::ifstream log(o.frameLog);
        long lines = 0;
        // Reading stops at the end of the file or at the first word that is not a number. The
        // eof() check after the loop tells the two apart.
        for (double ms = 0; log >> ms; ++lines)
            EXPECT_GE(ms, 0);
        EXPECT_TRUE(log.eof()) << "a line that is not a number of milliseconds";
        // Compared with the frames of the whole run, not with those of its one game.
        EXPECT_EQ(lines, r.frames);
    }
    EXPECT_EQ(results[1].games[0].moves, results[0].games[0].moves);
    EXPECT_EQ(results[1].games[0].score, results[0].games[0].score);
    EXPECT_EQ(results[1].games[0].frames, results[0].games[0].frames);
}

// A run on a store file is checked twice: its log must end with the digest of the save it left,
// and a second player must read the same save from the file.
TEST(AutoplayTest, AStoreFileKeepsTheGameAndTheLogEndsWithItsSave) {
    testing_support::TempDir dir;
    AutoplayOptions o;
    o.mode = "block";
    o.games = 3;
    o.resources = PROJECT_RESOURCES_DIR;
    o.store = dir.file("store.sqlite");
    o.saveLog = dir.file("saves.log");
    std::string saved;
    {
        // The save is taken while this player lives and the store is open on the file. The block
        // then ends the player before another one opens the same file.
        Autoplayer player(o);
        ASSERT_TRUE(player.run().faults.empty());
        saved = player.savedGame();
        EXPECT_EQ(engine::KeyValueStore::instance().path(), o.store);
    }
    std::ifstream log(o.saveLog);
    std::string line, lastDigest;
    int digests = 0;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        long frame = 0;
        std::string digest;
        // A log line is a frame number followed by a digest. Lines of another form are not
        // counted, and the last digest read is kept for the comparison below.
        if (fields >> frame >> digest) {
            lastDigest = digest;
            ++digests;
        }
    }
    // With at least four placements a game, as the seeded test above expects, three games give at
    // least 12 saves.
    EXPECT_GT(digests, 10) << "a save after every placement";
    // The text of a saved game begins with the 16 characters that the log writes as its digest.
    EXPECT_EQ(saved.substr(0, 16), lastDigest);
    o.printSave = true;
    // This player is never run: savedGame() alone has to find the save in the store file.
    Autoplayer reader(o);
    EXPECT_EQ(reader.savedGame(), saved) << "the same save read back from the file";
}

TEST(AutoplayTest, TheBackgroundSavesTheClassicRunWhereItStands) {
    // Runs that stop on a trip to the background (a whole second is a multiple of 5 frames),
    // until one stops while a stage is played.
    bool checked = false;
    // Each round is a new run one second longer than the last: 60 frames with 12 trips to the
    // background, then 120 frames with 24, and so on up to a minute.
    for (double seconds = 1; seconds <= 60 && !checked; seconds += 1) {
        AutoplayOptions o;
        o.mode = "classic";
        o.seconds = seconds;
        o.backgroundEvery = 5;
        o.resources = PROJECT_RESOURCES_DIR;
        Autoplayer player(o);
        ASSERT_TRUE(player.run().faults.empty());
        // Null when the run stopped on another screen. The pointer is good only inside this round,
        // while `player` is alive.
        auto* scene = dynamic_cast<GameScene*>(runningScreen());
        // A tap since the stage's fill: the save the fill made is out of date.
        auto& store = engine::KeyValueStore::instance();
        // A score still equal to stageInitScore means that nothing was scored since the stage
        // began. The stored board would then match without any save by the background, so such a
        // run proves nothing and is passed over.
        if (!scene || scene->isGameOver() || !scene->board().isBoardFull() ||
            scene->getScore() == store.getInt("stageInitScore", 0))
            continue;
        EXPECT_EQ(store.getString("board", ""), boardToString(scene->board().landedTypes()))
            << "after " << seconds << " s";
        checked = true;
    }
    // Without this the test would pass when every run had been skipped.
    EXPECT_TRUE(checked) << "no run stopped inside a stage";
}

// Half a second is 30 frames, which stops the run with the block game on the screen. One square is
// then taken off the grid behind the layer's back, and the check must report it.
TEST(AutoplayTest, TheBlockCheckSeesASquareThatIsNotDrawn) {
    AutoplayOptions o;
    o.mode = "block";
    o.seconds = 0.5;
    o.resources = PROJECT_RESOURCES_DIR;
    Autoplayer player(o);
    ASSERT_TRUE(player.run().faults.empty());
    auto* layer = dynamic_cast<Game1010Layer*>(runningScreen());
    ASSERT_NE(layer, nullptr);
    BlockPlayer check(1);
    // The check has to find nothing before the square is removed, so that the later message comes
    // from the removal alone.
    EXPECT_EQ(check.invariantProblem(), "");
    // An ASSERT, because front() below needs at least one child.
    ASSERT_GT(layer->getGrid()->getChildrenCount(), 0u) << "squares on the grid";
    // Kept alive: the layer still knows the square, which is no longer drawn on the grid.
    const engine::RefPtr<engine::Node> square = layer->getGrid()->getChildren().front();
    square->removeFromParent();
    EXPECT_EQ(check.invariantProblem(), "the block grid and the squares drawn disagree");
}

// The numbers in braces are the game's number, moves, score, stage and frames. Seconds are frames
// / 60 to one decimal: 1830 gives 30.5 and 2515 gives 41.9. A stage of 0 is left out of the line.
TEST(AutoplayTest, AReportLineSaysWhatAGameReached) {
    EXPECT_EQ(describeGame("block", {3, 27, 412, 0, 1830}),
              "game 3: block, 27 moves, score 412, 1830 frames (30.5 s)");
    EXPECT_EQ(describeGame("classic", {1, 90, 5155, 3, 2515}),
              "game 1: classic, 90 moves, score 5155, stage 3, 2515 frames (41.9 s)");
    // Averages over the two games: (10 + 20) / 2 = 15.0 moves, (100 + 200) / 2 = 150.0 points and
    // (60 + 120) / 2 = 90 frames, which is 1.5 s.
    EXPECT_EQ(describeAverages("block", {{1, 10, 100, 0, 60}, {2, 20, 200, 0, 120}}),
              "block: 2 games; on average 15.0 moves, score 150.0, 90 frames (1.5 s)");
}

}  // namespace
