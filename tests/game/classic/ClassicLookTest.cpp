// Pictures of the classic screen for review (docs/images/screens/): the playing board, the
// double-tap hint, the colour picker, the target banner, the end-of-stage panel and the continue
// offer, in English, Arabic and Chinese, on the usual, the tallest and a short screen. Each shot
// first checks that the state it shows has been reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClassicSceneSupport.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;

struct Shot {
    std::string language;
    int height;  // design units; the width is 320
};

const std::vector<std::string> kBoard = {"0123401234", "1234012340", "2340123401", "3401234012",
                                         "4012340123", "0011223344", "1122334400", "2233440011",
                                         "3344001122", "4400112233"};

// A board with no move left but two stars, so the stage ends and its show starts.
const std::vector<std::string> kLastMove = {"0120", "3403", "0120", "3413"};

std::string outPath(const std::string& state, const Shot& s) {
    const std::string dir = std::string(TEST_OUTPUT_DIR) + "/screens";
    std::filesystem::create_directories(dir);
    return dir + "/GameScene-" + state + "-" + s.language + "-320x" + std::to_string(s.height) +
           ".png";
}

class ClassicLook : public ::testing::TestWithParam<Shot> {
  protected:
    ClassicScene t{testing_support::GameHarnessOptions{.screen = {640.0f, GetParam().height * 2.0f},
                                                       .language = GetParam().language,
                                                       .render = true}};
};

TEST_P(ClassicLook, Playing) {
    classic_tests::storeRun(kBoard, 2, 7460);
    classic_tests::store().setInt("highscore", 12840);
    GameScene* scene = t.start(true);
    ASSERT_NE(scene, nullptr);
    t.h().stepFrames(30);
    ASSERT_TRUE(t.h().saveScreenshot(outPath("playing", GetParam())));
}

TEST_P(ClassicLook, FinishPanelAndContinueOffer) {
    t.h().host().setRewardedAdReady(true);
    classic_tests::storeRun(kLastMove, 0, 120);
    GameScene* scene = t.start(true);
    ASSERT_NE(scene, nullptr);
    t.tapCell(0, 2);  // the last pair goes; no move is left
    t.h().stepSeconds(2.2);
    ASSERT_TRUE(scene->isGameOver());
    ASSERT_TRUE(t.h().saveScreenshot(outPath("finish", GetParam())));
    t.h().stepSeconds(6.5);
    ASSERT_TRUE(t.h().find("layerContinue")->isVisible());
    ASSERT_TRUE(t.h().saveScreenshot(outPath("continue", GetParam())));
}

TEST_P(ClassicLook, ColourPickerAndTargetBanner) {
    classic_tests::storeRun(kBoard, 0, 980);
    ASSERT_NE(t.start(true), nullptr);
    ASSERT_TRUE(t.h().tap("btnColour"));
    t.tapCell(9, 4);
    t.h().stepFrames(20);
    ASSERT_TRUE(t.h().find("layerProp")->isVisible());
    ASSERT_TRUE(t.h().saveScreenshot(outPath("picker", GetParam())));
    ASSERT_TRUE(t.h().tap("pickCancel"));
    t.tapCell(0, 4);  // a pair of 0s: 1000 points, the target
    t.h().stepFrames(30);
    ASSERT_TRUE(t.h().saveScreenshot(outPath("target", GetParam())));
}

TEST_P(ClassicLook, DoubleTapHint) {
    GameData::getInstance()->setSingleTap(false);
    classic_tests::storeRun(kBoard, 1, 2400);
    ASSERT_NE(t.start(true), nullptr);
    t.tapCell(0, 4);
    t.h().stepFrames(10);
    ASSERT_TRUE(t.h().find("lbHint")->isVisible());
    ASSERT_TRUE(t.h().saveScreenshot(outPath("hint", GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Screens, ClassicLook,
                         ::testing::Values(Shot{"en", 480}, Shot{"en", 639}, Shot{"en", 440},
                                           Shot{"ar", 480}, Shot{"zh", 480}),
                         [](const auto& info) {
                             return info.param.language + std::to_string(info.param.height);
                         });

}  // namespace
