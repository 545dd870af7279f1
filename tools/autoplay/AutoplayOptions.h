#pragma once
// Options of the autoplayer (tools/autoplay): which mode, how long, which seed, pictures.
#include <optional>
#include <string>
#include <vector>

struct AutoplayOptions {
    std::string mode = "block";     // "block" (the modes this build has), or "session"
    int games = 1;                  // games to finish; with `seconds`, whichever comes first
    double seconds = 0;             // game time in seconds (frames / 60); 0: no limit
    double menuWait = 0;            // game time each menu shows before its button is tapped
    unsigned seed = 1;              // the game's random draws and the player's choices
    std::string screenshots;        // folder for pictures; empty: none
    int width = 640, height = 960;  // the headless screen in pixels
    bool draw = false;              // draw every frame even without pictures (for measuring)
    double screenshotEvery = 5;     // seconds of game time between pictures
    std::string language = "en";
    std::string resources;    // the game's Resources/ folder; empty: the one it was built with
    bool quiet = false;       // no progress line
    std::string store;        // the store file to play on; empty: a store in memory
    int backgroundEvery = 0;  // frames between trips of the app to the background; 0: none
    std::string saveLog;      // file the digest of each complete save is appended to
    bool printSave = false;   // print the saved game of the mode in `store` and play nothing
    bool window = false;      // play in a window (SDL's video driver), drawing every frame
    std::string frameLog;     // file each frame's wall time (ms) is written to, one a line
    bool help = false;
};

// The modes a run plays, in turn: the one of `mode`, or for "session" every mode in the menu's
// order.
std::vector<std::string> modesToPlay(const std::string& mode);

std::optional<AutoplayOptions> parseAutoplayOptions(const std::vector<std::string>& args,
                                                    std::string* error);
const char* autoplayUsage();
