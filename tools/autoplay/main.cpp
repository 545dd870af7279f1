// autoplay: plays a mode headless through the engine's touches and prints what happened.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "AutoplayOptions.h"
#include "Autoplayer.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

// Exit status: 2 for a bad command line, 1 when the run recorded any fault, 0 otherwise, including
// after the help text or a printed save.
int main(int argc, char** argv) {
    std::string error;
    auto options = parseAutoplayOptions({argv + 1, argv + argc}, &error);
    if (!options) {
        std::fprintf(stderr, "autoplay: %s\n%s", error.c_str(), autoplayUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(autoplayUsage(), stdout);
        return 0;
    }
    // Must be settled before the player is built from the options below.
    if (options->resources.empty())
        options->resources = AUTOPLAY_RESOURCES_DIR;
    engine::setLogEcho(false);
    const std::string mode = options->mode;
    const std::vector<std::string> modes = modesToPlay(mode);
    // The games option counts per mode: 5 games over 3 modes make a total of 15 for the progress
    // line.
    const int games = options->games * static_cast<int>(modes.size());
    const bool progress = !options->quiet;
    Autoplayer player(*options);
    // Leaves before run(), so printing the save plays no game.
    if (options->printSave) {
        std::printf("%s\n", player.savedGame().c_str());
        return 0;
    }
    AutoplayResult result = player.run(
        [&](const GameRecord& game) {
            // The progress line ends without a newline; going back to column 0 and erasing it
            // keeps the game's line from landing on top of it in a terminal.
            if (progress)
                std::fputs("\r\033[K", stderr);
            std::printf("%s\n", describeGame(game.mode, game).c_str());
            // Into a pipe or file stdout is block-buffered; the flush lets each game show as it
            // ends.
            std::fflush(stdout);
        },
        [&](const AutoplayResult& r) {
            if (!progress)
                return;
            // Game time counts 60 frames to the second, whatever the real speed: 5400 frames print
            // as 90 s.
            std::fprintf(stderr, "\r\033[Kautoplay: %s, %zu of %d games, %.0f s of game time",
                         mode.c_str(), r.games.size(), games, r.frames / 60.0);
        });
    if (progress)
        std::fputs("\r\033[K", stderr);
    // A mode with no recorded game still gets its line, made from an empty list.
    for (const std::string& played : modes) {
        std::vector<GameRecord> ofMode;
        std::copy_if(result.games.begin(), result.games.end(), std::back_inserter(ofMode),
                     [&](const GameRecord& g) { return g.mode == played; });
        std::printf("%s\n", describeAverages(played, ofMode).c_str());
    }
    std::printf("memory: resident %ld KB after the first two games, %ld KB at the end\n",
                result.residentAfterWarmUpKb, result.residentAtEndKb);
    for (const std::string& shot : result.screenshots)
        std::printf("screenshot: %s\n", shot.c_str());
    for (const std::string& fault : result.faults)
        std::printf("fault: %s\n", fault.c_str());
    return result.faults.empty() ? 0 : 1;
}
