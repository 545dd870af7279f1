// The lines board inside its scene: new and saved games, taps, walks, lines and rounds, losing,
// and the banners, with the random draws scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game5/HelpLayer.h"
#include "LinesScene.h"
#include "engine/scene/Sprite.h"

namespace {

using lines_tests::fullBoardWithoutLines;
using lines_tests::gridOf;
using lines_tests::Picture;
using lines_tests::pictureOf;
using Sounds = std::vector<std::string>;

class PlaySceneBoardTest : public lines_tests::LinesSceneTest {
  protected:
    void SetUp() override { data().setIsFirstPlay(false); }

    struct Banner {
        std::string name;
        engine::Sprite* sprite;
    };
    // The banners on screen now, in the order they were added.
    std::vector<Banner> bannerSprites() const {
        std::vector<Banner> out;
        for (const auto& child : play()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            for (const char* name : {PlayScene::kLevelBanner, PlayScene::kRecordBanner}) {
                auto frame = engine::FrameCatalog::instance().frame(name);
                if (sprite && frame && sprite->isFrameDisplayed(frame.get()))
                    out.push_back({name, sprite});
            }
        }
        return out;
    }
    std::vector<std::string> banners() const {
        std::vector<std::string> names;
        for (const Banner& banner : bannerSprites())
            names.push_back(banner.name);
        return names;
    }
    int countOf(const std::string& sound) const {
        const Sounds played = harness_->playedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
};

TEST_F(PlaySceneBoardTest, NewGamePlacesEightBallsThenPreviewsThree) {
    data().setIsFirstPlay(true);
    data().setHasShowRecordBreak(true);
    draws_.balls({0, 1, 2, 3, 4, 11, 12, 0});
    const GemPoint cells[] = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {0, 3}, {2, 3}, {4, 3}};
    for (const GemPoint& cell : cells)
        draws_.cell(cell, liveGrid());
    draws_.balls({3, 4, 11});
    start();

    EXPECT_TRUE(play()->isNewGame());
    EXPECT_EQ(pictureOf(grid(), 4), (Picture{"A.C.0", "", "", "0.1.2.3.4"}));
    EXPECT_EQ(previewTypes(), (std::vector<std::string>{"3", "4", "11"}));
    const auto& preview = play()->getPreviewNode()->getChildren();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(preview[k]->getPosition(), (engine::Vec2{20.0f + 20 * k, 20}));
    EXPECT_EQ(data().getBoardStr(), boardText(grid()));  // saved after the round
    EXPECT_FALSE(data().hasShowRecordBreak());
    // The first-play flag opens the help above everything, and nothing clears it.
    auto help = harness_->findAll<HelpLayer>();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0]->getLocalZOrder(), PlayScene::kHelpZOrder);
    EXPECT_TRUE(data().isFirstPlay());
    EXPECT_EQ(draws_.pending(), 0u);
}

// The first-play flag is read at every new game and cleared by nothing, closing the help
// included, so the help opens at the start of every new game while it is set.
TEST_F(PlaySceneBoardTest, HelpOpensAtEveryNewGameWhileTheFirstPlayFlagIsSet) {
    struct Case {
        const char* name;
        bool firstPlay;
        bool saved;
        bool newGame;
        bool help;
    };
    const Case cases[] = {
        {"first visit", true, false, false, true},
        {"restart over a saved game", true, true, true, true},
        {"a new game again after the help was closed", true, false, true, true},
        {"continuing a saved game", true, true, false, false},
        {"flag off", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data().setIsFirstPlay(c.firstPlay);
        data().clear();
        if (c.saved)
            saveBoard({"1"}, 20);
        start(c.newGame);
        auto help = harness_->findAll<HelpLayer>();
        ASSERT_EQ(help.size(), c.help ? 1u : 0u);
        if (c.help) {
            EXPECT_EQ(help[0]->getParent(), play());
            EXPECT_EQ(help[0]->getLocalZOrder(), PlayScene::kHelpZOrder);
            harness_->stepSeconds(0.5);  // the dialog has grown in
            ASSERT_TRUE(harness_->tap("btnClose"));
            harness_->stepFrames(1);
            EXPECT_TRUE(harness_->findAll<HelpLayer>().empty());
        }
        EXPECT_EQ(data().isFirstPlay(), c.firstPlay);
    }
}

TEST_F(PlaySceneBoardTest, NewGameKeepsAStoredScoreAndScoresOpeningLines) {
    saveBoard({"1234"}, 70);
    draws_.balls({2, 2, 2, 2, 2, 0, 1, 3});
    for (int x = 0; x < 8; ++x)
        draws_.cell({x, 4}, liveGrid());
    start(/*newGame=*/true);
    // The five 2s were a line before any move: removed and scored.
    EXPECT_EQ(pictureOf(grid(), 5), (Picture{".....013", "", "", "", ""}));
    EXPECT_EQ(data().getScore(), 80);
    EXPECT_EQ(harness_->labelText("lbScore"), "80");
    EXPECT_EQ(countOf("sounds/Good.wav"), 1);
}

TEST_F(PlaySceneBoardTest, SavedGameComesBackWithItsScoreAndANewPreview) {
    const Picture saved{"3.....C", "..A", "01234"};
    saveBoard(saved, 120);
    data().setHighScore(340);
    draws_.balls({1, 1, 4});
    start();
    EXPECT_FALSE(play()->isNewGame());
    EXPECT_EQ(grid(), gridOf(saved));
    EXPECT_EQ(harness_->labelText("lbScore"), "120");
    EXPECT_EQ(harness_->labelText("lbLevel"), "3");
    EXPECT_EQ(harness_->labelText("lbHighScore"), "340");
    EXPECT_EQ(previewTypes(), (std::vector<std::string>{"1", "1", "4"}));
    EXPECT_TRUE(harness_->findAll<HelpLayer>().empty());
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(play()->gemAt({x, 0})->getPosition(), gemPointToBoardPosition({x, 0}));
}

TEST_F(PlaySceneBoardTest, DamagedSavedBoardsRestoreWithoutACrash) {
    struct Case {
        const char* name;
        std::string text;
        Picture expected;  // the bottom rows
    };
    std::string ninetyNine;
    const Picture full = fullBoardWithoutLines();
    const GemTypeGrid fullGrid = gridOf(full);
    for (int i = 0; i < 99; ++i) {
        const GemPoint cell = gemPointOfCode(i);
        ninetyNine += std::to_string(fullGrid[cell.x][cell.y]) + ",";
    }
    const Case cases[] = {
        {"not numbers read 0, unknown types and negatives stay empty",
         "x,7,-4,2,12abc,",
         {"0..2C"}},
        {"too few tokens", "1,2,3,", {"123"}},
        {"too many tokens: the 101st and on are ignored",
         ninetyNine + "-1,3,3,3,3,",
         {full.back()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data().setBoardStr(c.text);
        data().setScore(5);
        start();
        const GemTypeGrid now = grid();
        EXPECT_EQ(pictureOf(now, 1), c.expected);
        EXPECT_FALSE(play()->isNewGame());
    }
    EXPECT_EQ(play()->gemAt({9, 9}), nullptr);
    EXPECT_NE(play()->gemAt({8, 9}), nullptr);
}

TEST_F(PlaySceneBoardTest, ASavedGameWithoutAnyBallStartsANewOne) {
    for (const std::string text : {"", "-1,-1,", "5,6,7,"}) {
        SCOPED_TRACE(text);
        data().setBoardStr(text);
        data().setScore(40);  // a score without a board: the save was cut short
        start();
        EXPECT_TRUE(play()->isNewGame());
        EXPECT_GE(ballCount(), 3);  // eight, less any line they made
        EXPECT_GE(data().getScore(), 40);
    }
}

TEST_F(PlaySceneBoardTest, TapsSelectAndReselect) {
    saveBoard({"..", "12"});
    start();
    harness_->clearSounds();
    tapCell({0, 0});
    GemSprite* first = play()->gemAt({0, 0});
    EXPECT_EQ(play()->getSelectedGem(), first);
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(harness_->playedSounds(), Sounds{"sounds/syms.wav"});

    tapCell({1, 0});
    GemSprite* second = play()->gemAt({1, 0});
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(first->getRotation(), 0);
    EXPECT_EQ(play()->getSelectedGem(), second);

    harness_->stepSeconds(0.15);
    const engine::Action* wiggle = second->getActionByTag(GemSprite::kWiggleTag);
    tapCell({1, 0});  // the same ball again: the wiggle starts over
    EXPECT_TRUE(second->isSelected());
    EXPECT_NE(second->getActionByTag(GemSprite::kWiggleTag), wiggle);
    EXPECT_EQ(countOf("sounds/syms.wav"), 3);
}

TEST_F(PlaySceneBoardTest, TapsThatDoNothing) {
    saveBoard({"..", "12"});
    start();
    harness_->clearSounds();
    tapCell({5, 5});                       // empty, nothing selected
    harness_->tap(engine::Vec2{16, 385});  // above the board
    EXPECT_EQ(play()->getSelectedGem(), nullptr);
    EXPECT_TRUE(harness_->playedSounds().empty());
    // Up to one cell below the board still counts as row 0 (truncation toward zero).
    harness_->tap(engine::Vec2{16, 45});
    EXPECT_EQ(play()->getSelectedGem(), play()->gemAt({0, 0}));
}

TEST_F(PlaySceneBoardTest, TheBallWalksItsPathThenThreeBallsArrive) {
    saveBoard({"", "", "", "", "", "", "", "", "", "0........4"});
    start();
    tapCell({0, 0});
    GemSprite* gem = play()->gemAt({0, 0});
    draws_.cell({9, 9}, liveGrid());
    draws_.cell({8, 9}, liveGrid());
    draws_.cell({7, 9}, liveGrid());
    harness_->clearSounds();
    tapCell({3, 2});
    // The board knows the ball at its target at once; the picture is still on its way.
    EXPECT_EQ(play()->gemAt({3, 2}), gem);
    EXPECT_EQ(play()->gemAt({0, 0}), nullptr);
    EXPECT_EQ(play()->getSelectedGem(), nullptr);
    EXPECT_FALSE(gem->isSelected());
    EXPECT_TRUE(play()->isMoving());
    EXPECT_EQ(harness_->playedSounds(), Sounds{"sounds/syms.wav"});

    tapCell({9, 0});  // ignored while walking
    EXPECT_EQ(play()->getSelectedGem(), nullptr);

    // Every frame the picture stands on the path (0,1) (0,2) (1,2) (2,2) (3,2), passing each
    // cell centre in turn.
    const std::vector<GemPoint> path{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    std::size_t reached = 1;  // the start is left behind already
    int frames = 0;
    while (play()->isMoving()) {
        const engine::Vec2 at = gem->getPosition();
        bool onPath = false;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Vec2 a = gemPointToBoardPosition(path[i]);
            const engine::Vec2 b = gemPointToBoardPosition(path[i + 1]);
            onPath = onPath ||
                     (at.x >= std::min(a.x, b.x) - 0.01f && at.x <= std::max(a.x, b.x) + 0.01f &&
                      at.y >= std::min(a.y, b.y) - 0.01f && at.y <= std::max(a.y, b.y) + 0.01f);
        }
        EXPECT_TRUE(onPath) << at.x << "," << at.y;
        const engine::Vec2 next =
            reached < path.size() ? gemPointToBoardPosition(path[reached]) : engine::Vec2{};
        if (reached < path.size() && std::abs(at.x - next.x) + std::abs(at.y - next.y) < 0.5f)
            ++reached;
        harness_->stepFrames(1);
        ASSERT_LT(++frames, 100);
    }
    // The target itself is reached in the frame the walk ends.
    EXPECT_EQ(reached, path.size() - 1);
    EXPECT_EQ(gem->getPosition(), gemPointToBoardPosition({3, 2}));
    EXPECT_EQ(frames, 5 * 6 - 4);  // 0.1 s a cell; the two taps before took four frames
    EXPECT_EQ(ballCount(), 5);
    for (int x = 7; x <= 9; ++x)
        EXPECT_NE(play()->gemAt({x, 9}), nullptr);
    EXPECT_EQ(data().getBoardStr(), boardText(grid()));
}

// 0.1 s a cell: a walk started by the touch heard in frame k + 1 ends, and its round is played,
// in frame k + 6n (docs/engine.md, "Frame conventions").
TEST_F(PlaySceneBoardTest, AWalkTakesATenthOfASecondACell) {
    struct Case {
        GemPoint to;
        int cells;
    };
    for (const Case c : {Case{{1, 0}, 1}, Case{{4, 3}, 7}, Case{{9, 9}, 18}}) {
        SCOPED_TRACE(c.cells);
        saveBoard({"1"});
        start();
        tapCell({0, 0});
        const std::uint64_t k = engine::Runtime::instance().frameCount();
        tapCell(c.to);
        ASSERT_TRUE(play()->isMoving());
        while (play()->isMoving()) {
            harness_->stepFrames(1);
            ASSERT_LT(engine::Runtime::instance().frameCount(), k + 200);
        }
        EXPECT_EQ(engine::Runtime::instance().frameCount(), k + 6 * c.cells);
        EXPECT_EQ(play()->gemAt(c.to)->getPosition(), gemPointToBoardPosition(c.to));
    }
}

TEST_F(PlaySceneBoardTest, NoPathKeepsTheSelectionAndIsSilent) {
    saveBoard({"", "1", "01", "1"});  // (0, 1) boxed in by the wall and three balls
    start();
    tapCell({0, 1});
    harness_->clearSounds();
    tapCell({5, 5});
    EXPECT_FALSE(play()->isMoving());
    EXPECT_EQ(play()->getSelectedGem(), play()->gemAt({0, 1}));
    EXPECT_TRUE(harness_->playedSounds().empty());
}

TEST_F(PlaySceneBoardTest, AMoveThatMakesALineScoresItAndStillBringsThreeBalls) {
    struct Case {
        const char* name;
        Picture board;
        GemPoint from, to;
        int points;
        int ballsLeft;  // after the line went and three balls came
    };
    const Case cases[] = {
        {"a row of five", {"....1", "", "", "", "", "1111"}, {4, 5}, {4, 0}, 10, 3},
        {"a clearing joker takes every ball of the colour",
         {"3...3..3.3", "", "", "", "", "C333"},
         {9, 5},
         {4, 0},
         25,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data().setHighScore(1000);
        saveBoard(c.board, 0);
        data().setScore(0);
        draws_.balls({4, 4, 4});  // the preview, then where it lands: apart, no line
        start();
        // The first new ball takes a cell of the line: the line went before the round.
        draws_.cell({0, 0}, liveGrid());
        draws_.cell({9, 7}, liveGrid());
        draws_.cell({9, 5}, liveGrid());
        harness_->clearSounds();
        move(c.from, c.to);
        EXPECT_EQ(data().getScore(), c.points);
        EXPECT_EQ(harness_->labelText("lbScore"), std::to_string(c.points));
        EXPECT_EQ(ballCount(), c.ballsLeft);
        EXPECT_EQ(countOf("sounds/Good.wav"), 1);
        EXPECT_FALSE(play()->isMoving());
    }
}

TEST_F(PlaySceneBoardTest, ARoundCanCompleteALineItself) {
    saveBoard({"2222", "", "", "", "", "0"});
    draws_.balls({2, 3, 3});
    start();
    draws_.cell({4, 5}, liveGrid());  // the 2 completes the row
    draws_.cell({9, 9}, liveGrid());
    draws_.cell({9, 8}, liveGrid());
    move({0, 0}, {0, 1});
    EXPECT_EQ(data().getScore(), 10);
    EXPECT_EQ(pictureOf(grid(), 10),
              (Picture{".........3", ".........3", "", "", "", "", "", "", "0", ""}));
}

TEST_F(PlaySceneBoardTest, TheLastEmptyCellTakesOneBallAndTheNextFindsNone) {
    Picture board = fullBoardWithoutLines();
    board[0][9] = '.';  // (9, 9) empty
    saveBoard(board, 90);
    draws_.balls({3, 3, 3});
    start();
    harness_->clearSounds();
    move({8, 9}, {9, 9});  // (8, 9) is the one empty cell now
    EXPECT_NE(play()->gemAt({8, 9}), nullptr);
    EXPECT_TRUE(play()->isBoardFull());
    EXPECT_EQ(countOf("sounds/gameover-short.mp3"), 1);
    // The store was cleared and nothing was saved after.
    EXPECT_EQ(data().getBoardStr(), "");
    EXPECT_EQ(data().getScore(), 0);
    EXPECT_EQ(play()->getNextGems().size(), 3u);
}

TEST_F(PlaySceneBoardTest, ABoardFullAfterTheRoundIsLost) {
    Picture board = fullBoardWithoutLines();
    board[0][9] = board[0][8] = board[0][7] = '.';  // three empty cells in the top row
    saveBoard(board, 90);
    draws_.balls({3, 3, 3});
    start();
    move({6, 9}, {7, 9});
    EXPECT_TRUE(play()->isBoardFull());
    EXPECT_EQ(countOf("sounds/gameover-short.mp3"), 1);
    EXPECT_EQ(data().getBoardStr(), "");
    // The labels show the cleared score.
    EXPECT_EQ(harness_->labelText("lbScore"), "0");
    EXPECT_EQ(harness_->labelText("lbLevel"), "1");
}

TEST_F(PlaySceneBoardTest, ASavedFullBoardIsLostOnEntering) {
    saveBoard(fullBoardWithoutLines(), 300);
    start();
    EXPECT_EQ(countOf("sounds/gameover-short.mp3"), 1);
    EXPECT_EQ(data().getBoardStr(), "");
    EXPECT_EQ(data().getScore(), 0);
}

TEST_F(PlaySceneBoardTest, LevelAndRecordBanners) {
    struct Case {
        const char* name;
        int score, highScore;
        bool shownBefore;
        std::vector<std::string> banners;
        int highAfter;
    };
    const Case cases[] = {
        {"level and first record",
         49,
         55,
         false,
         {PlayScene::kLevelBanner, PlayScene::kRecordBanner},
         59},
        {"the record banner once a game", 60, 65, true, {}, 70},
        {"no record banner over a high score of 0", 0, 0, false, {}, 10},
        {"below the record, within the level", 10, 500, false, {}, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveBoard({"....1", "", "", "", "", "1111"}, c.score);
        data().setHighScore(c.highScore);
        data().setHasShowRecordBreak(c.shownBefore);
        start();
        tapCell({4, 5});
        tapCell({4, 0});
        harness_->stepSeconds(0.6);
        EXPECT_EQ(banners(), c.banners);
        EXPECT_EQ(data().getHighScore(), c.highAfter);
        EXPECT_EQ(data().hasShowRecordBreak(), c.shownBefore || !c.banners.empty());
        harness_->stepSeconds(3.1);
        EXPECT_TRUE(banners().empty());  // each fades in for 3 s, then goes
    }
}

TEST_F(PlaySceneBoardTest, BannersStandOverTheBoardAndFadeInEvenlyForThreeSeconds) {
    saveBoard({"....1", "", "", "", "", "1111"}, 45);
    data().setHighScore(50);
    start();
    tapCell({4, 5});
    tapCell({4, 0});
    int frames = 0;
    while (banners().empty()) {
        harness_->stepFrames(1);
        ASSERT_LT(++frames, 60);
    }
    const std::vector<Banner> shown = bannerSprites();
    ASSERT_EQ(shown.size(), 2u);
    // The level banner at (160, 220); the record banner of the same removal above it.
    EXPECT_EQ(shown[0].name, PlayScene::kLevelBanner);
    EXPECT_EQ(shown[0].sprite->getPosition(), (engine::Vec2{160, 220}));
    EXPECT_EQ(shown[1].name, PlayScene::kRecordBanner);
    EXPECT_EQ(shown[1].sprite->getPosition(), (engine::Vec2{160, 300}));
    // Halfway through the fade, half the opacity.
    harness_->stepSeconds(1.5);
    for (const Banner& banner : bannerSprites())
        EXPECT_NEAR(banner.sprite->getOpacity(), 128, 6) << banner.name;
    // A frame the sheets lack shows nothing.
    const std::size_t children = play()->getChildrenCount();
    play()->showInfo("text/no-such-banner.png");
    EXPECT_EQ(play()->getChildrenCount(), children);
}

}  // namespace
