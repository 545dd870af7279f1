#pragma once
// Options of the desktop program.
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct CommandLine {
    std::string resources;  // resource root; empty: the engine's default roots
    std::string language;   // two-letter code; empty: from the environment
    std::string store;      // store file; empty: the user's data folder
    int width = 540;        // window pixels
    int height = 960;
    int headlessFrames = 0;  // > 0: run this many frames without a window, then exit
    std::string screenshot;  // with headlessFrames: the last frame as PNG
    bool interstitialReady = true;
    bool rewardedReady = true;
    // "block", "classic" or "lines" starts in that mode (a tester's way in); empty: the engine's
    // demo screen (until the menu).
    std::string scene;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string* error);
const char* usageText();

}  // namespace desktop
