// Start-up and lifecycle: the fit of the drawing area by screen shape and notch, the search
// paths by language, the settings of the loop, the first scene, and what going to the
// background and coming back do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "GameApp.h"
#include "GameHarness.h"
#include "MainScene.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::ResolutionPolicy;
using engine::Runtime;
using engine::Size;

struct FitCase {
    const char* name;
    Size pixels;
    bool notch;
    bool notchAsked;
    Size design;
    ResolutionPolicy policy;
};

TEST(GameAppFit, ScreenShapeAndNotchChooseTheDesignResolution) {
    const float notchedHeight = (2340.0f / 1080.0f) * 320.0f - 54.0f;
    const FitCase cases[] = {
        {"tall with notch",
         {1080, 2340},
         true,
         true,
         {320, notchedHeight},
         ResolutionPolicy::ShowAll},
        {"tall without notch", {1080, 2340}, false, true, {320, 480}, ResolutionPolicy::FixedWidth},
        // 1944 / 1080 is 1.79999995 as a float: not above 1.8, so nobody asks about a notch.
        {"just under the threshold",
         {1080, 1944},
         true,
         false,
         {320, 480},
         ResolutionPolicy::FixedWidth},
        {"usual phone", {1080, 1920}, true, false, {320, 480}, ResolutionPolicy::FixedWidth},
        {"wide", {1920, 1080}, true, false, {320, 480}, ResolutionPolicy::FixedWidth},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const GameApp::Fit fit = GameApp::fitScreen(c.pixels, [&] {
            ++asked;
            return c.notch;
        });
        EXPECT_EQ(asked, c.notchAsked ? 1 : 0);
        EXPECT_EQ(fit.design.width, c.design.width);
        EXPECT_EQ(fit.design.height, c.design.height);
        EXPECT_EQ(fit.policy, c.policy);
    }
    EXPECT_NEAR(notchedHeight, 639.33f, 0.01f);
}

class GameAppTest : public ::testing::Test {
  protected:
    // Launches a GameApp through the platform on a screen of `pixels` in `language`.
    void launch(Size pixels, const std::string& language = "en", bool notch = false) {
        harness_ = std::make_unique<testing_support::GameHarness>(
            testing_support::GameHarnessOptions{.screen = pixels, .language = language});
        harness_->host().setNotch(notch);
        app_ = std::make_unique<GameApp>();
        ASSERT_TRUE(harness_->launch(*app_));
        harness_->stepFrames(1);
    }
    void TearDown() override {
        harness_.reset();
        app_.reset();
    }

    std::unique_ptr<GameApp> app_;
    std::unique_ptr<testing_support::GameHarness> harness_;
};

TEST_F(GameAppTest, LaunchFitsTheScreenThroughTheHostAndRunsTheMenu) {
    launch({1080, 2340}, "en", true);
    auto& runtime = Runtime::instance();
    EXPECT_EQ(runtime.getDesignResolution().width, 320);
    EXPECT_NEAR(runtime.getDesignResolution().height, 639.33f, 0.01f);
    EXPECT_EQ(runtime.getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_EQ(runtime.getContentScaleFactor(), 2.0f);
    // The interval is the float 1/60 widened, 0.016666668 s.
    EXPECT_EQ(runtime.getAnimationInterval(), static_cast<double>(1.0f / 60.0f));

    engine::Scene* scene = runtime.getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainScene*>(scene->getChildren().front().get()), nullptr);
    // The lookup dictionary came from fileLookup.plist through the new search paths.
    EXPECT_EQ(engine::Resources::instance().lookupDictionary().count("LocalizedStr"), 1u);
}

TEST_F(GameAppTest, TheSameTallScreenWithoutNotchKeepsTheFixedWidth) {
    launch({1080, 2340}, "en", false);
    // 320 units across the screen's width; the visible height follows the screen's shape.
    EXPECT_EQ(Runtime::instance().getResolutionPolicy(), ResolutionPolicy::FixedWidth);
    EXPECT_EQ(Runtime::instance().getVisibleSize().width, 320);
    EXPECT_NEAR(Runtime::instance().getVisibleSize().height, 2340.0f / 1080.0f * 320.0f, 0.01f);
}

TEST_F(GameAppTest, SearchPathsFollowTheDeviceLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"zh", {"share/Localized_zh", "share/Localized_en", "./"}},
        {"ar",
         {"share/Localized_other_font", "share/Localized_ar", "share/Localized_en", "rtl", "./"}},
        {"nl", {"share/Localized_en", "./"}},
        {"en", {"share/Localized_other_font", "share/Localized_en", "./"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        launch({640, 960}, c.language);
        EXPECT_EQ(engine::Resources::instance().searchPaths(), c.paths);
        TearDown();
    }
}

TEST_F(GameAppTest, AnArabicLocaleOfThePlatformLaunchesTheRightToLeftMenu) {
    // No language given: the device's comes from the platform, which SDL reads from LANG here.
    const char* saved = std::getenv("LANG");
    const std::string previous = saved ? saved : "";
    setenv("LANG", "ar_EG.UTF-8", 1);
    unsetenv("LANGUAGE");
    launch({640, 960}, "");
    EXPECT_EQ(engine::device::language(), engine::Language::Arabic);
    EXPECT_EQ(engine::Resources::instance().searchPaths(),
              (std::vector<std::string>{"share/Localized_other_font", "share/Localized_ar",
                                        "share/Localized_en", "rtl", "./"}));
    // The menu on the screen was read from the mirrored layout.
    const std::string menu = engine::Resources::instance().fullPathFor(MainScene::kLayoutFile);
    EXPECT_NE(menu.find("/rtl/MainScene.ccbi"), std::string::npos) << menu;
    TearDown();
    if (saved)
        setenv("LANG", previous.c_str(), 1);
    else
        unsetenv("LANG");
    engine::device::setLanguageCode("");
}

TEST_F(GameAppTest, BackgroundStopsTheLoopAndForegroundRestartsIt) {
    launch({640, 960});
    auto& runtime = Runtime::instance();
    harness_->host().clear();
    const std::size_t audioEvents = harness_->audio().events().size();
    const std::uint64_t frames = runtime.frameCount();

    harness_->enterBackground();
    EXPECT_FALSE(runtime.isAnimating());
    harness_->stepFrames(5);
    EXPECT_EQ(runtime.frameCount(), frames);
    // The menu's music and every effect are held, nothing is stopped, the host hears nothing.
    using Kind = engine::AudioEvent::Kind;
    ASSERT_EQ(harness_->audio().events().size(), audioEvents + 1);
    EXPECT_EQ(harness_->audio().events().back().kind, Kind::PauseAll);
    EXPECT_TRUE(harness_->host().messages().empty());

    harness_->enterForeground();
    EXPECT_TRUE(runtime.isAnimating());
    ASSERT_EQ(harness_->audio().events().size(), audioEvents + 2);
    EXPECT_EQ(harness_->audio().events().back().kind, Kind::ResumeAll);
    EXPECT_FALSE(harness_->audio().isPaused());
    harness_->stepFrames(5);
    EXPECT_EQ(runtime.frameCount(), frames + 5);
    EXPECT_TRUE(harness_->host().messages().empty());
}

TEST_F(GameAppTest, BackgroundDuringTheBlockModeSavesNothingOfIt) {
    launch({640, 960});
    ASSERT_TRUE(harness_->tap("btnBlock"));
    harness_->stepFrames(2);
    engine::Scene* scene = Runtime::instance().getRunningScene();
    ASSERT_NE(dynamic_cast<Game1010Layer*>(scene->getChildren().front().get()), nullptr);
    Block1010GameData& store = *Block1010GameData::getInstance();
    // A game of its own in the store, which the block mode keeps as it likes.
    store.setSavedMap("kept as it is");
    store.setSavedScore(7);

    harness_->enterBackground();
    EXPECT_FALSE(Runtime::instance().isAnimating());
    EXPECT_EQ(store.getSavedMap(), "kept as it is");
    EXPECT_EQ(store.getSavedScore(), 7);
    EXPECT_TRUE(store.getSavedNextBlock(0).empty());
    harness_->enterForeground();
}

}  // namespace
