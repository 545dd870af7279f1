// The browser program: the game on the page's canvas through the engine's SDL backend. The page
// (index.html, pre.js) chooses the phone screen from the window and the language from the browser
// or "?lang=", and passes them as the desktop program's options; the browser calls one frame per
// display frame (the loop is the browser's, never ours), and the page's life drives the game's:
// hidden is the background, visible again the foreground, and Back is the phone's back key.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "DesktopHost.h"
#include "GameApp.h"
#include "WebPage.h"
#include "engine/base/Log.h"
#include "engine/resources/Language.h"
#include "engine/runtime/EngineSession.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlPlatform.h"
#include "sdl/SdlRenderer.h"
#include "sdl/SingleTouch.h"

namespace {

using namespace engine;

// The store's file and its write-ahead log: a save changes one of them.
struct StoreStamp {
    std::int64_t size = -1;
    std::int64_t modified = -1;
    bool operator==(const StoreStamp&) const = default;
};

StoreStamp stampOf(const std::string& path) {
    StoreStamp total{0, 0};
    for (const std::string& file : {path, path + "-wal"}) {
        struct stat st {};
        if (stat(file.c_str(), &st) == 0) {
            total.size += st.st_size;
            total.modified = std::max<std::int64_t>(
                total.modified, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
        }
    }
    return total;
}

// Everything the browser's frames need, alive until the page goes.
struct Session {
    std::unique_ptr<EngineSession> engine;
    SdlPlatform* platform = nullptr;  // the engine session's
    std::unique_ptr<GameApp> app;
    SingleTouch touch;
    std::string storePath;  // empty while the store lives in memory
    StoreStamp saved;
    double lastMs = 0;
    double workMs = 0;  // time spent in the frames so far, for the test hook's figures
    bool ended = false;
};

// Made by main and never destroyed: the page's program does not exit.
std::unique_ptr<Session> session;

// Saves reach the browser's storage: the log is folded into the file, then the folder copied.
void persistStore() {
    if (!session || session->storePath.empty())
        return;
    const StoreStamp now = stampOf(session->storePath);
    if (now == session->saved)
        return;
    KeyValueStore::instance().flush();
    session->saved = stampOf(session->storePath);
    web::syncStorage();
}

void toBackground() {
    if (!session || session->ended)
        return;
    session->platform->enterBackground();
    web::pauseAudio(true);
    persistStore();
}

void toForeground() {
    if (!session || session->ended)
        return;
    session->platform->enterForeground();
    web::pauseAudio(false);
}

void endGame() {
    session->ended = true;
    emscripten_cancel_main_loop();
    // Leaving goes through the background, as on a phone: a classic game on the screen is saved.
    session->platform->enterBackground();
    persistStore();
    web::pauseAudio(true);
    web::showMessage("The game has ended. Reload the page to play again.");
}

void frame(void*) {
    const double now = emscripten_get_now();
    const double dt = std::min(SdlPlatform::kMaxFrameSeconds, (now - session->lastMs) / 1000.0);
    session->lastMs = now;
    const bool goOn = session->platform->step(dt);
    session->workMs += emscripten_get_now() - now;
    if (!goOn || Runtime::instance().isEndRequested()) {
        endGame();
        return;
    }
    // A save is seen within a few frames; looking is a stat of two files in memory.
    if (Runtime::instance().frameCount() % 10 == 0)
        persistStore();
}

// The browser's own window events: only the page's visibility moves the game to the background
// (visibilitychange, below), not a focus lost to another window beside a page still on show.
int filterEvent(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                           event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
        return 0;
    return session->touch.keep(*event) ? 1 : 0;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden)
        toBackground();
    else
        toForeground();
    return EM_FALSE;
}

}  // namespace

// The page calls these (pre.js).
extern "C" {

// The browser's Back button: the phone's back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void star_puzzle_back() {
    if (!session || session->ended)
        return;
    Runtime::instance().queueInput({.kind = InputEvent::Kind::KeyPressed, .key = KeyCode::Back});
    Runtime::instance().queueInput({.kind = InputEvent::Kind::KeyReleased, .key = KeyCode::Back});
}

// Milliseconds the frames have taken so far (events, update, drawing, presenting): the test's
// figure of the work a frame costs, which the display's rate does not cap.
EMSCRIPTEN_KEEPALIVE double star_puzzle_work_ms() {
    return session ? session->workMs : 0;
}

// The page is going away (pagehide): saved as when it is hidden.
EMSCRIPTEN_KEEPALIVE void star_puzzle_page_hidden() {
    toBackground();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::string error;
    auto options = desktop::parseCommandLine({argv + 1, argv + argc}, &error);
    if (!options) {
        logError("star-puzzle: " + error);
        return 2;
    }

    // A finger is a touch and the mouse is a touch, each once: SDL makes neither from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    PlatformOptions p;
    p.backend = "sdl";
    p.widthPixels = options->width;
    p.heightPixels = options->height;
    p.title = "Star Puzzle";
    p.fitToDesktop = false;  // the canvas follows the page; the engine fits the phone screen in it
    p.logInput = options->logInput;

    session = std::make_unique<Session>();
    SessionOptions services;
    services.resourceRoots = std::vector<std::string>{"/Resources"};  // the preloaded bundle
    services.language = options->language;
    services.store = web::storageAvailable() ? std::string(web::kStoreFolder) + "/store.sqlite"
                                             : std::string(":memory:");
    services.audio = createSdlAudio;
    services.platform = [&p]() -> std::unique_ptr<Platform> { return SdlPlatform::create(p); };
    session->engine = std::make_unique<EngineSession>(std::move(services));
    session->platform = static_cast<SdlPlatform*>(session->engine->platform());
    if (!session->platform) {
        web::showMessage("This browser cannot show the game (no canvas to draw on).");
        return 1;
    }
    session->storePath = KeyValueStore::instance().path();
    if (session->storePath.empty())
        web::warnInConsole(
            "Star Puzzle: the browser keeps no storage for this page; the game plays with a store "
            "in memory, and nothing is kept after the page closes.");
    session->saved = stampOf(session->storePath);
    logInfo("store: " +
            (session->storePath.empty() ? std::string("in memory") : session->storePath));
    // WebGL ("opengles2"), or SDL's software renderer on a 2D canvas where WebGL is missing.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(static_cast<SdlRenderer&>(session->platform->renderer()).sdlRenderer(),
                            &info) == 0)
        logInfo(std::string("renderer: ") + info.name);
    SDL_SetEventFilter(filterEvent, nullptr);

    DesktopHost::install(options->interstitialReady, options->rewardedReady, options->notch);
    logInfo("phone screen: " + std::to_string(options->width) + "x" +
            std::to_string(options->height) + " pixels, language: " + device::languageCode());

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    session->app = std::make_unique<GameApp>();
    if (!session->platform->start(*session->app)) {
        web::showMessage("The game could not start; the browser's console says why.");
        return 1;
    }
    session->lastMs = emscripten_get_now();
    // Zero frames per second: the browser's display rate (requestAnimationFrame). main returns;
    // the session stays, and so does the runtime (the program never exits).
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
    return 0;
}
