// The desktop program: the game in a window showing the phone screen, with the mouse as touch,
// sound, a saved store and the development host; or, with --headless-frames, a run without a
// window that can save its last frame.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopApp.h"
#include "DesktopHost.h"
#include "HeadlessDemo.h"
#include "PlatformFactory.h"
#include "engine/base/Log.h"
#include "engine/resources/ResourceRoot.h"
#include "engine/runtime/EngineSession.h"
#include "engine/runtime/Platform.h"
#include "engine/storage/KeyValueStore.h"
#include "headless/HeadlessPlatform.h"
#include "host/HostBridge.h"
#include "sdl/SdlAudio.h"

namespace {

using namespace engine;

const char* const kAppName = "star-puzzle";
// Files without which the game cannot start: a folder lacking one is not the game's.
const std::vector<std::string> kRequiredResources = {"MainScene.ccbi", "fileLookup.plist",
                                                     "fonts/fonts.plist"};

// --resources DIR alone when given; else the installed layout (<prefix>/bin/star-puzzle with
// <prefix>/share/star-puzzle), then Resources/ beside the program (the build links the
// checkout's folder there).
std::vector<std::string> resourceCandidates(const std::string& chosen) {
    if (!chosen.empty())
        return {chosen};
    const std::string program = programFolder();
    if (program.empty())
        return {};
    return {program + "/../share/" + kAppName, program + "/Resources"};
}

// The command line's level, else the environment's, else the engine's default.
bool applyLogLevel(const std::string& program, const std::string& option) {
    const char* variable = std::getenv("STAR_PUZZLE_LOG_LEVEL");
    const std::string name = !option.empty() ? option : variable ? variable : "";
    if (name.empty())
        return true;
    const auto level = logLevelNamed(name);
    if (!level) {
        std::fprintf(stderr, "%s: STAR_PUZZLE_LOG_LEVEL=%s is not debug, info, warning or error\n",
                     program.c_str(), name.c_str());
        return false;
    }
    setLogLevel(*level);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // "game" in the build, "star-puzzle" installed: error lines begin with the name typed.
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "game";
    std::string error;
    auto options = desktop::parseCommandLine({argv + 1, argv + argc}, &error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), desktop::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", desktop::versionText().c_str());
        return 0;
    }
    if (!applyLogLevel(program, options->logLevel))
        return 2;
    std::string whereLooked;
    const auto root =
        findResourceRoot(resourceCandidates(options->resources), kRequiredResources, &whereLooked);
    if (!root) {
        std::fprintf(stderr, "%s: %s; choose the folder with --resources DIR\n", program.c_str(),
                     whereLooked.c_str());
        return 1;
    }
    logInfo("resources: " + *root);
    const std::string store =
        options->store.empty() ? KeyValueStore::defaultPath(kAppName) : options->store;
    logInfo("store: " + store);

    PlatformOptions p;
    p.backend = options->headlessFrames > 0 ? "headless" : "sdl";
    p.widthPixels = options->width;
    p.heightPixels = options->height;
    p.title = "Star Puzzle";
    p.iconName = "icon/128.png";
    p.maxFrames = options->headlessFrames;
    p.logInput = options->logInput;
    p.screenshotFolder = options->screenshots.empty()
                             ? (std::filesystem::path(store).parent_path() / "screenshots").string()
                             : options->screenshots;

    SessionOptions services;
    services.resourceRoots = std::vector<std::string>{*root};
    services.language = options->language;
    services.store = store;
    if (p.backend == "sdl")
        services.audio = createSdlAudio;
    services.platform = [&p] { return createPlatform(p); };
    auto session = std::make_unique<EngineSession>(std::move(services));
    Platform* platform = session->platform();
    if (!platform && p.backend == "sdl") {
        session.reset();
        return runHeadlessDemo(*root, options->language, p.screenshotFolder + "/headless-demo");
    }
    if (!platform)
        return 1;

    // The development host plays the Android activity: ads and rewarded videos show an overlay
    // and pay out; their readiness and the notch come from the command line.
    DesktopHost::install(options->interstitialReady, options->rewardedReady, options->notch);
    logInfo("phone screen: " + std::to_string(options->width) + "x" +
            std::to_string(options->height) + " pixels, notch: " + (options->notch ? "yes" : "no"));

    DesktopApp app(options->scene);
    int rc = platform->run(app);
    // Closing the window or quitting from the menu leaves as a phone app leaves: through the
    // background, which saves a classic game on the screen.
    if (rc == 0)
        platform->enterBackground();
    if (rc == 0 && !options->screenshot.empty()) {
        auto* headless = dynamic_cast<HeadlessPlatform*>(platform);
        if (!headless || !headless->saveScreenshot(options->screenshot))
            rc = 1;
    }
    session.reset();
    HostBridge::getInstance()->setHost(nullptr);
    return rc;
}
