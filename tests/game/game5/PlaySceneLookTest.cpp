// Pictures of the lines screen in real playing states, for a person to look at (they are
// committed under docs/images/screens/): a selected ball wiggling, a ball walking, a line
// vanishing, and the fail dialog; in English, Arabic and Chinese, on the shortest, the usual
// and the tallest phone. Written to <build>/test-output/screens/. They draw every frame and
// take seconds, so they run only when asked (docs/testing.md, "Lines mode"):
//   build/tests/test_game_game5 --gtest_also_run_disabled_tests --gtest_filter='*Look*'
#include <gtest/gtest.h>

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
    // Runs `state` on a fresh harness of that look and saves the screen it ends on.
    void shoot(const std::string& language, int height, const std::string& state,
               const std::function<void()>& play) {
        harness_.reset();
        harness_ =
            std::make_unique<testing_support::GameHarness>(testing_support::GameHarnessOptions{
                .screen = {320, static_cast<float>(height)}, .language = language, .render = true});
        draws_.install();
        data().setIsFirstPlay(false);
        data().setHighScore(340);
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
