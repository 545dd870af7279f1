// Taps on the classic board through the harness: groups removed for 5 n^2 points with their
// sounds, praise and flying points, pending cells, the double-tap marks and hint, and the tap
// mapping on a short screen where the board is drawn at 0.8.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ClassicSceneSupport.h"
#include "engine/render/FrameCatalog.h"
#include "engine/scene/ParticleSystem.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::storeRun;

// The praise banners on the scene, by frame.
std::vector<std::string> praiseShown(ClassicScene& t) {
    std::vector<std::string> shown;
    // The result follows this list's order, not the order of the scene's children, and a banner
    // shown twice would be listed twice, so a case can compare the whole list. Only direct
    // children of the scene count.
    for (const char* frame : {"text/Good.png", "text/Amazing.png", "text/Unbelievable.png"}) {
        auto wanted = engine::FrameCatalog::instance().frame(frame);
        for (auto* sprite : t.h().findAll<engine::Sprite>()) {
            if (wanted && sprite->getParent() == t.current() &&
                sprite->isFrameDisplayed(wanted.get()))
                shown.push_back(frame);
        }
    }
    return shown;
}

// A group of n stars pays 5 * n * n: 2 stars give 20, 5 give 125, 9 give 405 and 11 give 605. A
// larger group shows its own banner in place of the smaller one, not in addition to it.
TEST(ClassicTap, RemovesTheGroupForFiveNSquaredPointsWithSoundsAndPraise) {
    struct Case {
        std::vector<std::string> rows;  // top first; the group is of colour 0, tapped at (0, 0)
        int points;
        std::vector<std::string> praise;
    };
    const std::vector<Case> cases = {
        {{"0012341234"}, 20, {}},
        {{"0000012341"}, 125, {"text/Good.png"}},
        {{"0000000001"}, 405, {"text/Amazing.png"}},
        {{"0.........", "0000000000"}, 605, {"text/Unbelievable.png"}},
    };
    for (const auto& c : cases) {
        ClassicScene t;
        storeRun(c.rows);
        GameScene* scene = t.start(true);
        t.h().clearSounds();
        t.tapCell(0, 0);
        EXPECT_EQ(scene->getScore(), c.points);
        EXPECT_EQ(t.h().labelText("lblScore"), std::to_string(c.points));
        EXPECT_EQ(praiseShown(t), c.praise);
        const auto sounds = t.h().playedSounds();
        EXPECT_EQ(t.count(sounds, "sounds/syms.wav"), 1);
        EXPECT_EQ(t.count(sounds, "sounds/Good.wav"), c.praise.empty() ? 0 : 1);
        const auto bursts = t.h().findAll<engine::ParticleSystem>();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->getStartColor(), (engine::Color4F{1, 0, 0, 1})) << "colour 0: red";
        EXPECT_EQ(bursts[0]->getEndColor(), (engine::Color4F{1, 0, 0, 1}));
        EXPECT_EQ(bursts[0]->getPosition(), t.cellCentre(0, 0)) << "at the touch";
        // n is worked back from the points. Each of the n labels shows 5 * n, so together they add
        // up to the score: 5 stars show "25" each, and 5 * 25 = 125. The parent check leaves out
        // labels that sit deeper in the scene's layout.
        const int n = c.points == 20 ? 2 : c.points == 125 ? 5 : c.points == 405 ? 9 : 11;
        int flying = 0;
        for (auto* label : t.h().findAll<engine::Label>())
            flying += label->getParent() == scene && label->getString() == std::to_string(5 * n);
        EXPECT_EQ(flying, n) << "every star of the group shows the same number";
    }
}

// Column 0 holds 0, 0, 2, 1 from the bottom up, with a lone 3 beside it. processClick is called
// directly, with no frame stepped before the checks, so the state between removal and fall can be
// seen.
TEST(ClassicTap, RemovedCellsStayPendingUntilTheNextStepAndALoneStarStays) {
    ClassicScene t;
    storeRun({"1", "2", "0", "03"});
    GameScene* scene = t.start(true);
    scene->processClick(t.cellCentre(1, 0));  // a lone star: nothing
    EXPECT_EQ(scene->getGemType(1, 0), 3);
    EXPECT_EQ(scene->getScore(), 0);
    scene->processClick(t.cellCentre(0, 1));
    EXPECT_EQ(scene->getGemType(0, 0), kCellPending);
    EXPECT_EQ(scene->getGemType(0, 1), kCellPending);
    // The picture goes at once, while its cell turns from pending to empty only on the next step.
    // The 2 and the 1 above then fall, which makes the count of 2 for column 0.
    EXPECT_EQ(scene->starPicture(0), nullptr);
    t.h().stepFrames(1);
    EXPECT_EQ(scene->getGemType(0, 0), kCellEmpty);
    EXPECT_EQ(scene->getFallingColumnCount(0), 2);
    t.settle();
    EXPECT_EQ(t.rows(2), (std::vector<std::string>{"1.........", "23........"}));
}

TEST(ClassicTap, DoubleTapMarksFirstAndRemovesOnTheSecondTap) {
    ClassicScene t;
    GameData::getInstance()->setSingleTap(false);
    storeRun({"11", "000"});
    GameScene* scene = t.start(true);
    t.tapCell(0, 1);  // the pair of 1s is marked
    EXPECT_EQ(scene->board().boardMarks()[10], kGemMarked);
    EXPECT_EQ(scene->board().boardMarks()[11], kGemMarked);
    EXPECT_TRUE(t.h().find("lbHint")->isVisible());
    EXPECT_EQ(t.h().labelText("lbHint"), "2 stars: 20 points");
    auto marked = engine::FrameCatalog::instance().frame("syms/1s.png");
    EXPECT_TRUE(scene->starPicture(10)->isFrameDisplayed(marked.get()));
    t.h().clearSounds();
    // A tap on an unmarked star only moves the marks: the old pair goes back to 0, the hint is
    // worked out again (5 * 3 * 3 = 45), one sound plays and the score stays at 0.
    t.tapCell(2, 0);  // another group: the marks move to it
    EXPECT_EQ(scene->board().boardMarks()[10], 0);
    EXPECT_EQ(scene->board().boardMarks()[2], kGemMarked);
    EXPECT_EQ(t.h().labelText("lbHint"), "3 stars: 45 points");
    EXPECT_EQ(t.h().playedSounds(), std::vector<std::string>{"sounds/bubbleStick.mp3"});
    EXPECT_EQ(scene->getScore(), 0);
    t.tapCell(0, 0);  // a marked star: the group goes
    EXPECT_EQ(scene->getScore(), 45);
    EXPECT_FALSE(t.h().find("lbHint")->isVisible());
    EXPECT_EQ(scene->board().boardMarks()[2], 0);
}

TEST(ClassicTap, ALoneStarInDoubleTapModeShowsTheHintForOne) {
    ClassicScene t;
    GameData::getInstance()->setSingleTap(false);
    storeRun({"0", "100"});
    t.start(true);
    t.tapCell(0, 1);
    EXPECT_EQ(t.h().labelText("lbHint"), "1 stars: 5 points");
    t.tapCell(7, 7);
    EXPECT_EQ(t.h().labelText("lbHint"), "0 stars: 0 points");
}

TEST(ClassicTap, TheBoardAndItsPicturesStayConsistentThroughTheFillTapsAndProps) {
    ClassicScene t;
    classic_tests::Lcg rand{99};
    classic_tests::Lcg arc4{3};
    // Fixed seeds give the same numbers in every run, so a failure can be repeated. The lists are
    // filled before the scene starts because an empty list yields only 0.
    for (int i = 0; i < 4000; ++i) {
        t.system().rand.values.push_back(rand.next());
        t.system().arc4.push_back(static_cast<std::uint32_t>(arc4.next()));
    }
    GameScene* scene = t.start(false);
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_TRUE(scene->boardIsConsistent()) << "fill frame " << frame;
        t.h().stepFrames(1);
    }
    ASSERT_TRUE(scene->board().isBoardFull());
    t.h().tap("btnRefresh");
    t.h().tap("btnColour");
    t.tapCell(4, 4);
    ASSERT_TRUE(t.h().tap("pickColour3"));
    t.h().tap("btnBomb");
    t.tapCell(6, 0);
    EXPECT_TRUE(scene->boardIsConsistent()) << "after the props";
    // Every cell tapped in turn with a frame between taps, so that some land on falling stars.
    for (int pass = 0; pass < 8 && !scene->isGameOver(); ++pass) {
        // Cells are taken row by row from the bottom left, empty and lone ones too. Falling stars
        // can form new groups behind the walk, so it is repeated until no move is left.
        for (int index = 0; index < kNumTotalGems && !scene->isGameOver(); ++index) {
            t.tapCell(index % kBoardWidth, index / kBoardWidth);
            ASSERT_TRUE(scene->boardIsConsistent()) << "after the tap on cell " << index;
            t.h().stepFrames(1);
            ASSERT_TRUE(scene->boardIsConsistent()) << "the frame after cell " << index;
        }
        t.settle();
        t.h().stepFrames(1);
    }
    ASSERT_TRUE(scene->isGameOver());
    EXPECT_TRUE(scene->boardIsConsistent()) << "when the stage is judged";
    EXPECT_LT(scene->board().activeColumns(), kBoardWidth) << "columns closed on the way";

    // A star shown off its cell, or not shown at all, is caught.
    int index = 0;
    while (!scene->starPicture(index))
        ++index;
    engine::Sprite* star = scene->starPicture(index);
    const engine::Vec2 cell = star->getPosition();
    star->setPosition(cell + engine::Vec2{0, 1});
    EXPECT_FALSE(scene->boardIsConsistent()) << "a picture off its cell";
    star->setPosition(cell);
    ASSERT_TRUE(scene->boardIsConsistent());
    // Keeps the star alive after its parent lets go of it, so the check meets a picture without a
    // parent rather than a freed one.
    engine::RefPtr<engine::Node> kept(star);
    star->removeFromParent();
    EXPECT_FALSE(scene->boardIsConsistent()) << "a picture no longer on the board";
}

// The parameter is the screen height in design units. The screen is made at twice that, 640 by 880
// for 440, so the width is 320 units throughout.
class ClassicTapMapping : public ::testing::TestWithParam<int> {};

TEST_P(ClassicTapMapping, ATapOnEachColumnsCentreReachesThatColumn) {
    const int height = GetParam();
    ClassicScene t(testing_support::GameHarnessOptions{.screen = {640.0f, height * 2.0f}});
    // Every column: a pair at rows 0 and 1, a third star of another colour on top.
    std::vector<std::string> rows(3);
    // Colours step by one from column to column, so a pair never joins its neighbours: column 4
    // has a pair of 4s between 3s and 0s, under a 1. That third star keeps the column from closing
    // when its pair goes, so the later columns stay where they are.
    for (int c = 0; c < kBoardWidth; ++c) {
        rows[0] += static_cast<char>('0' + (c + 2) % 5);
        rows[1] += static_cast<char>('0' + c % 5);
        rows[2] += static_cast<char>('0' + c % 5);
    }
    storeRun(rows);
    GameScene* scene = t.start(true);
    EXPECT_EQ(scene->getBoardScale(), height < 448 ? 0.8f : 1.0f);
    EXPECT_EQ(t.h().find("gameLayer")->getScale(), scene->getBoardScale());
    // Drawn about the middle of the board's bottom edge: 32 .. 288 across at 0.8.
    EXPECT_FLOAT_EQ(t.cellCentre(0, 0).x, 160 - 144 * scene->getBoardScale());
    EXPECT_FLOAT_EQ(t.cellCentre(0, 0).y, 65 + 16 * scene->getBoardScale());
    for (int c = 0; c < kBoardWidth; ++c) {
        t.tapCell(c, 1);
        EXPECT_EQ(scene->getScore(), 20 * (c + 1)) << "column " << c;
        t.settle();
        EXPECT_EQ(scene->board().columnHeights()[c], 1) << "column " << c;
    }
    // Just outside the board nothing happens.
    t.h().tap(
        engine::Vec2{t.cellCentre(0, 0).x, t.cellCentre(0, 0).y - 16 * scene->getBoardScale() - 1});
    // The point tapped is one unit below the bottom edge, at y = 64 for both scales, since the
    // half cell shrinks with the board. The score stays at ten pairs of 20.
    EXPECT_EQ(scene->getScore(), 200);
}

// 440 lies under the 448 limit and gets the 0.8 scale; 480 and 639 get 1.
INSTANTIATE_TEST_SUITE_P(Screens, ClassicTapMapping, ::testing::Values(440, 480, 639),
                         [](const testing::TestParamInfo<int>& info) {
                             return "height" + std::to_string(info.param);
                         });

}  // namespace
