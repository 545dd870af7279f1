// The desktop program: a window with the mouse as touch, sound and a saved store; or, with
// --headless-frames, a run without a window that can save its last frame.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "CommandLine.h"
#include "DemoScreen.h"
#include "DesktopHost.h"
#include "Game1010/Game1010Layer.h"
#include "Game5/PlayScene.h"
#include "GameScene.h"
#include "PlatformFactory.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "headless/HeadlessPlatform.h"
#include "host/HostBridge.h"
#include "sdl/SdlAudio.h"
#include "services/ResourcePaths.h"

namespace {

using namespace engine;

// Until the game's own start-up object is in the build: the demo, or one mode on its own.
class DemoApp : public Application {
  public:
    explicit DemoApp(std::string scene) : scene_(std::move(scene)) {}

    bool onLaunched() override {
        auto& rt = Runtime::instance();
        rt.setDesignResolution(320, 480, ResolutionPolicy::FixedWidth);
        rt.setContentScaleFactor(2.0f);
        rt.setAnimationInterval(1.0 / 60.0);
        if (scene_ == "block" || scene_ == "classic" || scene_ == "lines") {
            Resources::instance().setSearchPaths(resourceSearchPaths(
                device::languageCode(), device::language() == Language::Arabic));
            Resources::instance().loadLookupDictionary("fileLookup.plist");
            rt.runWithScene(firstModeScene());
            return true;
        }
        Resources::instance().setSearchPaths(
            {"share/Localized_" + device::languageCode(), "share/Localized_en", "./"});
        auto scene = demo::DemoScreen::scene();
        if (!scene) {
            logError("the demo layout \"DemoScene.ccbi\" is missing; check --resources");
            return false;
        }
        rt.runWithScene(scene);
        return true;
    }
    void onEnterBackground() override { Runtime::instance().stopAnimation(); }
    void onEnterForeground() override { Runtime::instance().startAnimation(); }

  private:
    RefPtr<Scene> firstModeScene() const {
        if (scene_ == "block")
            return Game1010Layer::scene();
        if (scene_ == "classic")
            return GameScene::scene(true);
        return PlayScene::scene(false);
    }

    std::string scene_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = desktop::parseCommandLine({argv + 1, argv + argc}, &error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), desktop::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (!options->resources.empty())
        Resources::instance().setRoots({options->resources});
    if (!options->language.empty())
        device::setLanguageCode(options->language);
    KeyValueStore::open(options->store.empty() ? KeyValueStore::defaultPath("star-puzzle")
                                               : options->store);
    AudioPlayer::instance().setPathResolver(
        [](const std::string& file) { return Resources::instance().fullPathFor(file); });

    PlatformOptions p;
    p.backend = options->headlessFrames > 0 ? "headless" : "sdl";
    p.widthPixels = options->width;
    p.heightPixels = options->height;
    p.title = "Star Puzzle";
    p.maxFrames = options->headlessFrames;
    std::unique_ptr<Platform> platform = createPlatform(p);
    if (!platform) {
        std::fprintf(stderr, "game: no display here; try --headless-frames 120\n");
        return 1;
    }
    if (p.backend == "sdl")
        AudioPlayer::instance().setBackend(createSdlAudio());

    // The development host plays the Android activity: ads and rewarded videos show an overlay
    // and pay out; their readiness comes from the command line.
    auto host = std::make_unique<DesktopHost>();
    host->setInterstitialAdReady(options->interstitialReady);
    host->setRewardedAdReady(options->rewardedReady);
    logInfo(host->describeReadiness());
    HostBridge::getInstance()->setHost(std::move(host));

    DemoApp app(options->scene);
    int rc = platform->run(app);
    if (rc == 0 && !options->screenshot.empty()) {
        auto* headless = dynamic_cast<HeadlessPlatform*>(platform.get());
        if (!headless || !headless->saveScreenshot(options->screenshot))
            rc = 1;
    }
    Runtime::instance().reset();
    AudioPlayer::instance().setBackend(nullptr);
    platform.reset();
    HostBridge::getInstance()->setHost(nullptr);
    KeyValueStore::instance().flush();
    KeyValueStore::close();
    return rc;
}
