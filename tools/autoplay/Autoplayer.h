#pragma once
// The autoplayer: the game headless from its start-up, a mode chosen on the menu with a real
// touch, and its games played by the mode's player (ModePlayer) through the engine's touches,
// with seeded draws so that a seed always plays the same games.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AutoplayOptions.h"

namespace engine {
class EngineSession;
class HeadlessPlatform;
class SdlPlatform;
}  // namespace engine
class AutoplayTouch;
class GameApp;
class ModePlayer;

struct GameRecord {
    int number = 0;  // from 1
    int moves = 0;
    int score = 0;
    int stage = 0;     // stage or level reached; 0 for the block mode
    long frames = 0;   // from the game's first frame to its end
    std::string mode;  // the --mode name of the mode it was played in
};

struct AutoplayResult {
    std::vector<GameRecord> games;
    long frames = 0;
    long moves = 0;  // of every game, the unfinished one too
    // What went wrong, one line each: assertion reports, a game that stopped taking moves.
    std::vector<std::string> faults;
    std::vector<std::string> screenshots;
    // Resident memory of the process (KB) when the second game of the last mode played ended
    // (the first of a one-game run): by then every screen of the mode has been built, left and
    // built again, so what the allocator keeps from that is counted in. And when the run ended.
    long residentAfterWarmUpKb = 0;
    long residentAtEndKb = 0;
};

class Autoplayer {
  public:
    // A game this long is reported as stuck (frames; 20 minutes of game time).
    static constexpr long kMostFramesPerGame = 60L * 60 * 20;

    explicit Autoplayer(AutoplayOptions options);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Plays until the games (of each mode, in a session) or the seconds are done. `onGame` hears
    // each finished game, `onProgress` is called about once a second of game time.
    AutoplayResult run(const std::function<void(const GameRecord&)>& onGame = {},
                       const std::function<void(const AutoplayResult&)>& onProgress = {});
    // The mode's saved game in the store: its digest, a space, and its values (SavedGame.h).
    std::string savedGame() const;

  private:
    void screenshotIfDue(AutoplayResult& result);
    // Between two modes of a session: through the pause dialog back to the menu, one step.
    void leaveForTheMenu(AutoplayTouch& touch);
    // One frame of 1/60 s, headless or in the window; its wall time goes to the frame log.
    void stepFrame();

    AutoplayOptions options_;
    // The engine's services for these games; the platform is the session's.
    std::unique_ptr<engine::EngineSession> session_;
    // The session's platform: the headless one, or (--window) the window.
    engine::HeadlessPlatform* platform_ = nullptr;
    engine::SdlPlatform* window_ = nullptr;
    std::unique_ptr<std::ofstream> frameLog_;
    std::unique_ptr<GameApp> app_;
    // One player per mode to play, in turn; player_ is the one playing now.
    std::vector<std::unique_ptr<ModePlayer>> players_;
    std::size_t playing_ = 0;
    ModePlayer* player_ = nullptr;
    bool menuAsked_ = false;  // the pause dialog's main-menu button was pressed
    long nextScreenshotFrame_ = 0;
};

// The resident memory of this process in KB (from /proc/self/statm), 0 where unknown.
long residentMemoryKb();

// The modes this build can play, in the menu's order.
std::vector<std::string> autoplayModes();

// "game 3: block, 27 moves, score 412, 1830 frames (30.5 s)"
std::string describeGame(const std::string& mode, const GameRecord& game);
// The averages of the games: moves, score, stage, frames.
std::string describeAverages(const std::string& mode, const std::vector<GameRecord>& games);
