/*
 * Plays a fixed number of games of each mode from autoplayModes(), with a new Autoplayer per mode,
 * and prints one line per game, then the mode's averages and its faults. A fault does not stop the
 * loop, so the later modes still run.
 */
#include "HeadlessDemo.h"

#include <cstdio>

#include "Autoplayer.h"

namespace {
constexpr int kGamesPerMode = 3;
constexpr double kSecondsBetweenPictures = 2;
}  // namespace

int runHeadlessDemo(const std::string& resources, const std::string& language,
                    const std::string& screenshotFolder) {
    std::printf(
        "game: no display here; playing the headless demo instead (%d games of each "
        "mode), pictures in %s\n",
        kGamesPerMode, screenshotFolder.c_str());
    int status = 0;
    for (const std::string& mode : autoplayModes()) {
        AutoplayOptions options;
        options.mode = mode;
        options.games = kGamesPerMode;
        options.resources = resources;
        options.language = language.empty() ? "en" : language;
        // Each mode saves into its own subfolder, which keeps the modes' pictures apart.
        options.screenshots = screenshotFolder + "/" + mode;
        options.screenshotEvery = kSecondsBetweenPictures;
        Autoplayer player(options);
        const AutoplayResult result = player.run(
            [&](const GameRecord& game) { std::printf("%s\n", describeGame(mode, game).c_str()); });
        std::printf("%s; %zu pictures\n", describeAverages(mode, result.games).c_str(),
                    result.screenshots.size());
        for (const std::string& fault : result.faults) {
            std::printf("fault: %s\n", fault.c_str());
            // Never set back to 0, so a fault in the first mode still decides the exit status.
            status = 1;
        }
    }
    return status;
}
