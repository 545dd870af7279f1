/*
 * Sets up the engine session, seeded draws and a clock that follows the frames, then plays the
 * game by touch until the asked games or seconds are done. The loop in run() looks at the running
 * screen afresh on each pass and acts on what it finds: the menu, a lost game, a dialog or a board
 * waiting for a move. Its touches and steps go through AutoplayTouch back into stepFrame(), and
 * the touch's frame count is the time that limits, pictures and records are measured in. playing_
 * and player_ change together, when a session is back on the menu.
 */
#include "Autoplayer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "AlertLayout.h"
#include "AutoplayTouch.h"
#include "BlockPlayer.h"
#include "ClassicPlayer.h"
#include "GameApp.h"
#include "HowToPlayLayer.h"
#include "LinesPlayer.h"
#include "MainScene.h"
#include "PauseLayer.h"
#include "SavedGame.h"
#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/runtime/EngineSession.h"
#include "engine/runtime/Runtime.h"
#include "headless/HeadlessPlatform.h"
#include "host/HostBridge.h"
#include "sdl/SdlPlatform.h"
#include "services/Singleton.h"

namespace {

using engine::Runtime;

// Start of the scripted clock (whole seconds); game time runs at 60 frames a second.
constexpr std::time_t kClockStart = 1'700'000'000;

// An unknown mode gives null, which the constructor skips; if no player is left, run() reports it
// as a fault.
std::unique_ptr<ModePlayer> playerFor(const std::string& mode, unsigned seed) {
    if (mode == "classic")
        return std::make_unique<ClassicPlayer>(seed);
    if (mode == "block")
        return std::make_unique<BlockPlayer>(seed);
    if (mode == "lines")
        return std::make_unique<LinesPlayer>(seed);
    return nullptr;
}

}  // namespace

Autoplayer::Autoplayer(AutoplayOptions options) : options_(std::move(options)) {
    resetGameSingletons();
    engine::SessionOptions services;
    services.resourceRoots = options_.resources.empty()
                                 ? std::vector<std::string>{}
                                 : std::vector<std::string>{options_.resources};
    services.language = options_.language;
    // In memory unless a file is asked for: these games are nobody's saved games, and a
    // thousand of them need no disk.
    services.store = options_.store.empty() ? ":memory:" : options_.store;
    services.platform = [this]() -> std::unique_ptr<engine::Platform> {
        if (!options_.window)
            return std::make_unique<engine::HeadlessPlatform>(options_.width, options_.height);
        engine::PlatformOptions window;
        window.widthPixels = options_.width;
        window.heightPixels = options_.height;
        window.title = "autoplay";
        return engine::SdlPlatform::create(window);
    };
    session_ = std::make_unique<engine::EngineSession>(std::move(services));
    // No window platform leaves window_ null, and run() then ends with a fault before it launches
    // the game. Only one of window_ and platform_ is ever set, and the other code picks its path
    // by which one it is.
    if (options_.window)
        window_ = dynamic_cast<engine::SdlPlatform*>(session_->platform());
    else
        platform_ = static_cast<engine::HeadlessPlatform*>(session_->platform());
    if (!options_.frameLog.empty())
        frameLog_ = std::make_unique<std::ofstream>(options_.frameLog);
    HostBridge::getInstance()->setHost(nullptr);

    // One generator for the game's draws, seeded; the clock follows the frames.
    auto draws = std::make_shared<std::mt19937>(options_.seed);
    // Both draw functions share one generator, so the order of calls to either decides the
    // sequence. The shift keeps 31 of the 32 bits, so the int is never negative: 4294967295
    // becomes 2147483647. srand does nothing, so the game cannot restart the sequence.
    engine::sys::install({.rand = [draws] { return static_cast<int>((*draws)() >> 1); },
                          .srand = [](unsigned) {},
                          .arc4random = [draws] { return static_cast<std::uint32_t>((*draws)()); },
                          .time =
                              [] {
                                  // Whole seconds only: at frame 150 the clock reads kClockStart +
                                  // 2.
                                  return kClockStart + static_cast<std::time_t>(
                                                           Runtime::instance().frameCount() / 60);
                              }});

    if (options_.screenshots.empty() && !options_.draw && !options_.window)
        Runtime::instance().setRenderer(nullptr);  // nothing to look at: drawing off
    for (const std::string& mode : modesToPlay(options_.mode)) {
        // Each player gets the same seed for its own choices, apart from the generator of the
        // game's draws above.
        if (auto player = playerFor(mode, options_.seed))
            players_.push_back(std::move(player));
    }
    player_ = players_.empty() ? nullptr : players_.front().get();
    app_ = std::make_unique<GameApp>();
}

Autoplayer::~Autoplayer() {
    // Reset by hand because the members would otherwise go in reverse order of declaration, with
    // app_ before session_. The scripted clock and draws stay installed until both are gone.
    session_.reset();
    app_.reset();
    engine::sys::reset();
    resetGameSingletons();
}

void Autoplayer::stepFrame() {
    const auto start = std::chrono::steady_clock::now();
    if (window_)
        window_->step(1.0 / 60);
    else
        platform_->stepFrames(1);
    if (frameLog_) {
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        *frameLog_ << spent.count() << '\n';
    }
}

void Autoplayer::screenshotIfDue(AutoplayResult& result) {
    // Pictures come from the headless platform only. With 5 seconds between them, one taken at
    // frame 1 makes the next due at frame 301; a move can step past that frame, and the following
    // interval then counts from the frame actually reached.
    if (!platform_ || options_.screenshots.empty() || result.frames < nextScreenshotFrame_)
        return;
    nextScreenshotFrame_ = result.frames + static_cast<long>(options_.screenshotEvery * 60);
    std::error_code ignored;
    std::filesystem::create_directories(options_.screenshots, ignored);
    char name[64];
    // The number comes from the pictures saved so far, so a failed save leaves no gap and its
    // number is used again.
    std::snprintf(name, sizeof name, "autoplay-%s-%04zu.png", player_->name(),
                  result.screenshots.size() + 1);
    const std::string path = (std::filesystem::path(options_.screenshots) / name).string();
    if (platform_->saveScreenshot(path))
        result.screenshots.push_back(path);
}

// Needs several calls: one taps the pause button once the player is idle, a later one taps the
// dialog's menu button. menuAsked_ stops a second tap while the dialog is still there, and run()
// clears it on reaching the menu. The closing step lets a frame pass even when nothing could be
// tapped.
void Autoplayer::leaveForTheMenu(AutoplayTouch& touch) {
    PauseLayer* pause = findInRunningScene<PauseLayer>();
    if (pause && pause->isRunning() && pause->getNodes() && !menuAsked_) {
        if (engine::Node* menu = pause->getNodes()->getChildByTag(PauseLayer::kMainMenuTag)) {
            touch.tap(menu);
            menuAsked_ = true;
        }
    } else if (!pause && player_->isIdle()) {
        if (engine::Node* button = runningScreen()->findDescendantByName("btnPause"))
            touch.tap(button);
    }
    touch.step();
}

AutoplayResult Autoplayer::run(const std::function<void(const GameRecord&)>& onGame,
                               const std::function<void(const AutoplayResult&)>& onProgress) {
    AutoplayResult result;
    if (!player_) {
        result.faults.push_back("no player for the mode \"" + options_.mode + "\"");
        return result;
    }
    engine::clearLogRecords();
    if (!platform_ && !window_) {
        result.faults.push_back("no window to play in");
        return result;
    }
    if (!(window_ ? window_->start(*app_) : platform_->launchApp(*app_))) {
        result.faults.push_back("the game did not launch");
        return result;
    }
    // The file was opened in the constructor, which has no result to report a failure in, so it is
    // checked here.
    if (frameLog_ && !*frameLog_) {
        result.faults.push_back("the frame log " + options_.frameLog + " cannot be written");
        return result;
    }
    AutoplayTouch touch([this] { stepFrame(); });
    std::unique_ptr<SaveLog> saveLog;
    if (!options_.saveLog.empty()) {
        saveLog = std::make_unique<SaveLog>(options_.saveLog, player_->savedKeys());
        if (!saveLog->isOpen()) {
            result.faults.push_back("the save log " + options_.saveLog + " cannot be written");
            return result;
        }
        saveLog->afterFrame(0);  // the saved game the run starts from
    }
    touch.setAfterFrame([&](long frame) {
        // The trip to the background comes before the save log looks, so whatever the app saves on
        // the way is seen under this same frame. With 600, the trips fall on frames 600, 1200 and
        // so on.
        if (options_.backgroundEvery > 0 && frame % options_.backgroundEvery == 0) {
            app_->onEnterBackground();
            app_->onEnterForeground();
        }
        if (saveLog)
            saveLog->afterFrame(frame);
    });
    // The mode's invariants after every move and whenever it waits for the next.
    auto invariantsHold = [&](const GameRecord& g) {
        const std::string problem = player_->invariantProblem();
        if (problem.empty())
            return true;
        result.faults.push_back("game " + std::to_string(g.number) + ", after move " +
                                std::to_string(g.moves) + ": " + problem);
        return false;
    };
    // 2.5 seconds give 150 frames. The limit is tested once per pass, so a tap or a drag under way
    // may run a few frames over it.
    const long frameLimit = options_.seconds > 0 ? static_cast<long>(options_.seconds * 60) : -1;
    GameRecord game;
    int gamesOfMode = 0;
    // Once the games of a mode other than the last are done, the run goes back to the menu,
    // whose button of the next mode is tapped there.
    bool leaving = false;
    const auto lastMode = [&] { return playing_ + 1 == players_.size(); };
    // The screen the game in progress runs on: a new screen object is a new game. So is a lost
    // game's screen that no longer shows the game as over, since a new screen may be made at
    // the address the old one was freed from (seen under the sanitizer without quarantine).
    const engine::Node* gameScreen = nullptr;
    long gameStart = 0;
    bool recorded = false;
    long nextProgress = 60;
    // The frame the menu on screen was first seen in (-1: no menu), for --menu-wait.
    long menuSeen = -1;
    touch.step();

    // The count of games ends the run only in the last mode; in earlier ones it sets `leaving`,
    // and the mode changes on the menu.
    while (!(lastMode() && gamesOfMode >= options_.games) &&
           (frameLimit < 0 || touch.frames() < frameLimit)) {
        result.frames = touch.frames();
        screenshotIfDue(result);
        if (onProgress && result.frames >= nextProgress) {
            onProgress(result);
            nextProgress = result.frames + 60;
        }
        engine::Node* screen = runningScreen();
        if (!dynamic_cast<MainScene*>(screen))
            menuSeen = -1;
        else if (menuSeen < 0)
            menuSeen = touch.frames();
        if (dynamic_cast<MainScene*>(screen)) {
            if (leaving) {
                // The increment stays in range because `leaving` is set only when a further mode
                // follows.
                player_ = players_[++playing_].get();
                gamesOfMode = 0;
                leaving = menuAsked_ = false;
            }
            // A wait of 1.5 seconds holds the tap back for 90 frames from the one the menu was
            // first seen in; 0 taps at once.
            if (touch.frames() - menuSeen < static_cast<long>(options_.menuWait * 60)) {
                touch.step();
                continue;
            }
            engine::Node* button = screen->findDescendantByName(player_->menuButton());
            if (!button) {
                result.faults.push_back(std::string("the menu has no ") + player_->menuButton());
                break;
            }
            touch.tap(button);
            touch.step();
            continue;
        }
        if (!player_->inGame()) {
            touch.step();
            continue;
        }
        if (screen != gameScreen || (recorded && !player_->isOver())) {
            gameScreen = screen;
            gameStart = touch.frames();
            // Numbers run on through a session: after two games of one mode, the next mode's first
            // game is number 3.
            game = GameRecord{static_cast<int>(result.games.size()) + 1};
            game.mode = player_->name();
            recorded = false;
        }
        if (player_->isOver()) {
            // A lost game stays on screen for more than one pass, so `recorded` makes sure it is
            // counted once.
            if (!recorded) {
                game.score = player_->score();
                game.stage = player_->stage();
                game.frames = touch.frames() - gameStart;
                result.games.push_back(game);
                recorded = true;
                ++gamesOfMode;
                // Taken at the second game when two or more are asked for, and at the first when
                // only one is.
                if (lastMode() && gamesOfMode == std::min(2, options_.games))
                    result.residentAfterWarmUpKb = residentMemoryKb();
                if (onGame)
                    onGame(game);
                if (gamesOfMode >= options_.games) {
                    if (lastMode())
                        break;
                    leaving = true;
                }
            }
            // Also done when `leaving` was just set: the new game this starts is where
            // leaveForTheMenu() finds the pause button. That game is never recorded.
            player_->finish(touch);
            touch.step();
            continue;
        }
        if (touch.frames() - gameStart > kMostFramesPerGame) {
            result.faults.push_back("game " + std::to_string(game.number) +
                                    " took no end in 20 minutes of game time");
            break;
        }
        // An alert (a coin award) waits for its button whatever the mode.
        if (AlertLayout* alert = findInRunningScene<AlertLayout>();
            alert && alert->isRunning() && alert->getConfirmButton()) {
            touch.tap(alert->getConfirmButton());
            touch.step();
            continue;
        }
        // A mode's how-to-play page, shown on its first entry, waits for its close button.
        if (HowToPlayLayer* page = findInRunningScene<HowToPlayLayer>();
            page && page->isRunning()) {
            if (engine::Node* close = page->findDescendantByName("btnClose")) {
                touch.tap(close);
                touch.step();
                continue;
            }
        }
        // Comes after the alert and how-to-play checks, so those are closed before the pause
        // button is tried.
        if (leaving) {
            leaveForTheMenu(touch);
            continue;
        }
        if (player_->isIdle()) {
            if (!invariantsHold(game))
                break;
            // A refused move falls through to the plain step below, so game time still advances
            // and a game without moves ends at kMostFramesPerGame.
            if (player_->move(touch)) {
                ++game.moves;
                ++result.moves;
                if (!invariantsHold(game))
                    break;
                continue;
            }
        }
        touch.step();
    }
    // Read again here, as the value set at the top of a pass misses the frames stepped since.
    result.frames = touch.frames();
    result.residentAtEndKb = residentMemoryKb();
    for (const std::string& report : engine::assertionRecords())
        result.faults.push_back("assertion: " + report);
    return result;
}

// Needs no run: the constructor has already picked the first mode's player, whose keys are read.
std::string Autoplayer::savedGame() const {
    if (!player_)
        return {};
    const std::vector<std::string> keys = player_->savedKeys();
    return savedGameDigest(keys) + " " + describeSavedGame(keys);
}

long residentMemoryKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    // The file counts in pages: with pages of 4096 bytes, 500 resident pages are 2000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::vector<std::string> autoplayModes() {
    return {"classic", "block", "lines"};
}

std::string describeGame(const std::string& mode, const GameRecord& game) {
    char line[160];
    std::snprintf(line, sizeof line, "game %d: %s, %d moves, score %d%s, %ld frames (%.1f s)",
                  game.number, mode.c_str(), game.moves, game.score,
                  game.stage > 0 ? (", stage " + std::to_string(game.stage)).c_str() : "",
                  game.frames, game.frames / 60.0);
    return line;
}

std::string describeAverages(const std::string& mode, const std::vector<GameRecord>& games) {
    // Returning here also keeps the divisions below from dividing by zero.
    if (games.empty())
        return mode + ": no game finished";
    double moves = 0, score = 0, stage = 0, frames = 0;
    for (const GameRecord& g : games) {
        moves += g.moves;
        score += g.score;
        stage += g.stage;
        frames += static_cast<double>(g.frames);
    }
    const double n = static_cast<double>(games.size());
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s: %zu games; on average %.1f moves, score %.1f%s, %.0f frames (%.1f s)",
                  mode.c_str(), games.size(), moves / n, score / n,
                  stage > 0 ? (", stage " + std::to_string(stage / n).substr(0, 4)).c_str() : "",
                  frames / n, frames / n / 60.0);
    return line;
}
