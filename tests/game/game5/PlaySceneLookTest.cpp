// The lines screen as drawn: two checks of pixels (balls, preview and numbers show; a removed
// line's pictures fade), and pictures in real playing states for a person to look at (they are
// committed under docs/images/screens/): a selected ball wiggling, a ball walking, a line
// vanishing, and the fail dialog; in English, Arabic and Chinese, on the shortest, the usual
// and the tallest phone. Written to <build>/test-output/screens/. They draw every frame and
// take seconds, so the pictures are made only when asked (docs/testing.md, "Lines mode"):
//   build/tests/test_game_game5 --gtest_also_run_disabled_tests --gtest_filter='*Look*'
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "LinesScene.h"

namespace {

using lines_tests::Picture;

const Picture kMidGame = {
    "3....1..0.",  // y = 9
    "..2.......",  //
    ".A...4..1.",  //
    "....4.....",  //
    "1.........",  //
    "...2..0...",  //
    "..........",  //
    "0...C...2.",  //
    ".3.1.1.4..",  //
    "4....2...3",  // y = 0
};

class PlaySceneLookTest : public lines_tests::LinesSceneTest {
  protected:
    // A fresh harness that draws, in `language` on a screen `height` units high.
    void drawn(const std::string& language = "en", int height = 480) {
        harness_.reset();
        harness_ =
            std::make_unique<testing_support::GameHarness>(testing_support::GameHarnessOptions{
                .screen = {320, static_cast<float>(height)}, .language = language, .render = true});
        draws_.install();
        data().setIsFirstPlay(false);
        data().setHighScore(340);
    }
    // Brightness 0..765 of the drawn pixel at a point of the screen in design units.
    int brightness(engine::Vec2 design) const {
        const engine::Image image = harness_->readImage();
        const engine::Color4B p =
            image.pixel(static_cast<int>(design.x), static_cast<int>(image.height - design.y));
        return p.r + p.g + p.b;
    }
    // The brightest pixel over a node's box on the screen.
    int brightest(const engine::Node* node) const {
        const engine::Image image = harness_->readImage();
        const engine::Vec2 a = node->convertToWorldSpace({0, 0});
        const engine::Size size = node->getContentSize();
        int best = 0;
        for (int x = static_cast<int>(a.x); x < static_cast<int>(a.x + size.width); ++x) {
            for (int y = static_cast<int>(a.y); y < static_cast<int>(a.y + size.height); ++y) {
                const engine::Color4B p = image.pixel(x, image.height - y);
                best = std::max(best, p.r + p.g + p.b);
            }
        }
        return best;
    }
    // Runs `state` on a fresh harness of that look and saves the screen it ends on.
    void shoot(const std::string& language, int height, const std::string& state,
               const std::function<void()>& play) {
        drawn(language, height);
        play();
        const std::string dir = std::string(TEST_OUTPUT_DIR) + "/screens";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/PlayScene-" + state + "-" + language + "-320x" +
                                 std::to_string(height) + ".png";
        harness_->stepFrames(1);
        EXPECT_TRUE(harness_->saveScreenshot(path)) << path;
        engine::FrameCatalog::instance().removeAll();
    }
};

TEST_F(PlaySceneLookTest, BallsPreviewAndNumbersAreDrawn) {
    drawn();
    saveBoard(kMidGame, 135);
    draws_.balls({2, 11, 4});
    start();
    harness_->stepFrames(1);
    // A ball stands out from an empty well; the empty well from the plate around the preview.
    EXPECT_GT(brightness(cellCentre({5, 0})), brightness(cellCentre({6, 0})) + 150);
    for (const auto& ball : play()->getPreviewNode()->getChildren()) {
        const engine::Vec2 centre = ball->convertToWorldSpace(
            {ball->getContentSize().width / 2, ball->getContentSize().height / 2});
        EXPECT_GT(brightness(centre), brightness({106 + 2, 10 + 2}) + 150);
    }
    for (const char* label : {"lbLevel", "lbScore", "lbHighScore"})
        EXPECT_GT(brightest(harness_->find(label)), 500) << label;  // the gold of the numbers
}

TEST_F(PlaySceneLookTest, ARemovedLineFadesAway) {
    drawn();
    saveBoard({"", "", "", "", "1111", "", "", "", "", "....1"}, 0);
    draws_.balls({3, 3, 3});
    start();
    draws_.cell({9, 9}, liveGrid());
    draws_.cell({9, 7}, liveGrid());
    draws_.cell({9, 3}, liveGrid());
    const int well = brightness(cellCentre({2, 6}));  // an empty well
    tapCell({4, 0});
    tapCell({4, 5});
    harness_->stepSeconds(0.5);  // the row is gone from the board; its pictures still fade
    EXPECT_EQ(play()->gemAt({2, 5}), nullptr);
    EXPECT_GT(brightness(cellCentre({2, 5})), well + 100);
    harness_->stepSeconds(0.4);
    EXPECT_NEAR(brightness(cellCentre({2, 5})), well, 30);
}

TEST_F(PlaySceneLookTest, DISABLED_EveryStateInEveryLook) {
    for (const char* language : {"en", "ar", "zh"}) {
        for (int height : {426, 480, 639}) {
            shoot(language, height, "playing", [&] {
                saveBoard(kMidGame, 135);
                draws_.balls({2, 11, 4});  // the preview
                start();
                tapCell({5, 0});  // selected, caught in its wiggle
                harness_->stepSeconds(0.12);
            });
            shoot(language, height, "walking", [&] {
                saveBoard(kMidGame, 135);
                draws_.balls({2, 11, 4});
                start();
                tapCell({5, 0});
                tapCell({6, 6});  // right, then up column 6: caught halfway
                harness_->stepSeconds(0.32);
            });
            shoot(language, height, "line", [&] {
                saveBoard({"....3", "..........", ".1111....", "4...C..2.1"}, 45);
                draws_.balls({0, 3, 2});
                start();
                tapCell({9, 0});  // walks to (5, 1) and completes the row of five
                tapCell({5, 1});
                harness_->stepSeconds(0.5 + 0.1);  // five steps, and the vanishing has begun
            });
            shoot(language, height, "fail", [&] {
                saveBoard(lines_tests::fullBoardWithoutLines(), 260);
                start();
                harness_->stepSeconds(2.0 / 3 + 1.0 + 4.0 / 3 + 0.5 + 0.4);
            });
        }
    }
}

}  // namespace
