#pragma once
// Options of the desktop program.
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The screen a game starts on; Demo is the engine's demo screen (app/demo), the screen the
// engine's launch and frame figures were first measured on (docs/performance.md).
enum class StartScene { Menu, Classic, Lines, Block, Demo };

struct CommandLine {
    std::string resources;  // resource root; empty: found from the program's folder
    std::string language;   // two-letter code; empty: from the environment
    std::string store;      // store file; empty: the user's data folder
    // The phone screen in pixels; the window shows it fitted to the desktop.
    int width = 1080;
    int height = 1920;
    bool notch = false;  // the host's answer to "isNotch"
    StartScene scene = StartScene::Menu;
    std::string screenshots;  // F12's folder; empty: "screenshots" in the user's data folder
    int headlessFrames = 0;   // > 0: run this many frames without a window, then exit
    std::string screenshot;   // with headlessFrames: the last frame as PNG
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool logInput = false;  // log every touch and key the window delivers
    std::string logLevel;   // debug, info, warning or error; empty: the environment's, else info
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string* error);
const char* usageText();
// "star-puzzle 1.0.0"
std::string versionText();

}  // namespace desktop
