// Pictures of the classic screen for review (docs/images/screens/): the playing board, the
// double-tap hint, the colour picker, the target banner, the end-of-stage panel and the continue
// offer, in English, Arabic and Chinese, on the usual, the tallest and a short screen. Each shot
// first checks that the state it shows has been reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "ClassicSceneSupport.h"
#include "classic/StarLook.h"
#include "engine/render/FrameCatalog.h"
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

// Hue in degrees (0 red, 60 yellow, 120 green, 180 cyan, ...) of a colour with components 0..1.
double hueOf(double r, double g, double b) {
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high - low < 1e-9)
        return 0;
    double h = high == r   ? (g - b) / (high - low)
               : high == g ? 2 + (b - r) / (high - low)
                           : 4 + (r - g) / (high - low);
    return std::fmod(h * 60 + 360, 360);
}

double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// A tapped group bursts in its stars' colour: of the five burst tints, the one nearest in hue to
// the picture of star colour c (the mean of its opaque pixels) is the tint of colour c.
TEST(ClassicStarLook, EachStarBurstsInTheColourOfItsPicture) {
    testing_support::GameHarness h;
    ASSERT_TRUE(engine::FrameCatalog::instance().addSheet("syms.plist"));
    for (int colour = 0; colour < 5; ++colour) {
        SCOPED_TRACE(colour);
        auto frame = engine::FrameCatalog::instance().frame(star_look::starFrame(colour));
        ASSERT_NE(frame, nullptr);
        const auto& pixels = frame->texture()->pixels();
        const int width = frame->texture()->pixelWidth();
        const engine::Rect& r = frame->pixelRect();
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
            for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                if (p[3] < 250)
                    continue;
                for (int i = 0; i < 3; ++i)
                    sum[i] += p[i] / 255.0;
                ++count;
            }
        }
        ASSERT_GT(count, 0);
        const double hue = hueOf(sum[0] / count, sum[1] / count, sum[2] / count);
        int nearest = -1;
        double best = 1e9;
        for (int tint = 0; tint < 5; ++tint) {
            const engine::Color4F c = star_look::burstColour(tint);
            const double d = hueDistance(hue, hueOf(c.r, c.g, c.b));
            if (d < best) {
                best = d;
                nearest = tint;
            }
        }
        EXPECT_EQ(nearest, colour) << "picture hue " << hue;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ClassicLook,
                         ::testing::Values(Shot{"en", 480}, Shot{"en", 639}, Shot{"en", 440},
                                           Shot{"ar", 480}, Shot{"zh", 480}),
                         [](const auto& info) {
                             return info.param.language + std::to_string(info.param.height);
                         });

}  // namespace
