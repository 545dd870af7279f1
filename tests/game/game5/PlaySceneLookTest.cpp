// Pictures of the lines screen in real playing states, for a person to look at (they are
// committed under docs/images/screens/): a game under way with a selected ball and one walking,
// a line vanishing, and the fail dialog; in English, Arabic and Chinese, on the usual and the
// tallest phone. Written to <build>/test-output/screens/. They draw every frame and take
// seconds, so they run only when asked (docs/testing.md, "Lines mode"):
//   build/tests/test_game_game5 --gtest_also_run_disabled_tests --gtest_filter='*Look*'

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LinesScene.h"

namespace {

using lines_tests::Picture;

struct Look {
    std::string language;
    int height;  // design units; the width is 320
};

class PlaySceneLookTest : public lines_tests::LinesSceneTest,
                          public ::testing::WithParamInterface<Look> {
  protected:
    void SetUp() override {
        harness_.reset();
        const Look look = GetParam();
        harness_ =
            std::make_unique<testing_support::GameHarness>(testing_support::GameHarnessOptions{
                .screen = {640, static_cast<float>(look.height * 2)},
                .language = look.language,
                .render = true});
        draws_.install();
        data().setIsFirstPlay(false);
        data().setHighScore(340);
    }
    void shoot(const std::string& state) {
        const Look look = GetParam();
        const std::string dir = std::string(TEST_OUTPUT_DIR) + "/screens";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/PlayScene-" + state + "-" + look.language + "-320x" +
                                 std::to_string(look.height) + ".png";
        harness_->stepFrames(1);
        EXPECT_TRUE(harness_->saveScreenshot(path)) << path;
    }
};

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

TEST_P(PlaySceneLookTest, DISABLED_Playing) {
    saveBoard(kMidGame, 135);
    draws_.balls({2, 11, 4});  // the preview
    start();
    tapCell({5, 0});  // selected, caught in its wiggle
    harness_->stepSeconds(0.12);
    shoot("playing");
}

TEST_P(PlaySceneLookTest, DISABLED_Walking) {
    saveBoard(kMidGame, 135);
    draws_.balls({2, 11, 4});
    start();
    tapCell({5, 0});
    tapCell({6, 6});  // up column 5 then along row 6: caught halfway
    harness_->stepSeconds(0.32);
    shoot("walking");
}

TEST_P(PlaySceneLookTest, DISABLED_LineVanishing) {
    saveBoard({"....3", "..........", ".1111....", "4...C..2.1"}, 45);
    draws_.balls({0, 3, 2});
    start();
    // The 1 at (9, 0) walks to (5, 1) and completes the row of five.
    tapCell({9, 0});
    tapCell({5, 1});
    harness_->stepSeconds(0.5 + 0.1);  // five steps, then the vanishing has begun
    shoot("line");
}

TEST_P(PlaySceneLookTest, DISABLED_FailDialog) {
    saveBoard(lines_tests::fullBoardWithoutLines(), 260);
    start();
    harness_->stepSeconds(2.0 / 3 + 1.0 + 4.0 / 3 + 0.5 + 0.4);
    shoot("fail");
}

INSTANTIATE_TEST_SUITE_P(Looks, PlaySceneLookTest,
                         ::testing::Values(Look{"en", 480}, Look{"en", 639}, Look{"ar", 480},
                                           Look{"ar", 639}, Look{"zh", 480}, Look{"zh", 639}),
                         [](const auto& info) {
                             return info.param.language + std::to_string(info.param.height);
                         });

}  // namespace
