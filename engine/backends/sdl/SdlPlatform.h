#pragma once
// The desktop and device platform: one window, an accelerated renderer (SDL's software
// renderer when there is none), real input, and frames paced at Runtime's animation interval
// with their measured length (at most kMaxFrameSeconds, so a pause in the debugger does not make
// the game jump).
//
// The app sees a screen of the requested pixels (a phone's), drawn into the window fitted and
// centred (sdl/Letterbox.h): the window may be resized, go full screen (F11, the desktop's own
// resolution) or have more pixels than points (high-density displays, drawn at full density)
// without changing what the app sees. F12 saves a numbered screenshot of that screen.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/runtime/Platform.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlRenderer.h"

namespace engine {

class SdlPlatform final : public Platform {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;

    // Null, with a log line saying why, when SDL has no video device or refuses the window.
    static std::unique_ptr<SdlPlatform> create(const PlatformOptions& options);
    ~SdlPlatform() override;

    const char* name() const override { return "sdl"; }
    Size screenSizePixels() const override;
    Renderer& renderer() override { return *renderer_; }
    int run(Application& app) override;

    // Handles every waiting SDL event; false once the app should quit.
    bool pumpEvents();
    // run() in pieces, for a loop the platform does not own (a browser calls a function once per
    // display frame and must never be blocked): start() calls app.onLaunched() and is false when
    // that failed; each step() handles the waiting events, runs one frame of `dt` seconds and
    // presents it, and is false once the app should quit.
    bool start(Application& app) { return launch(app); }
    bool step(double dt);

    SdlPlatform(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, Size screen,
                const PlatformOptions& options);

    // The window's drawing area in pixels (more than its points on a high-density display).
    Size outputPixels() const;
    // Desktop full screen on or off (F11); the display mode is never changed.
    void toggleFullscreen();
    bool isFullscreen() const;
    // Saves the screen the app sees, bands cut off, as the next free numbered PNG in the
    // screenshot folder (F12); the path written, or empty (logged) when it cannot be saved.
    std::string saveNumberedScreenshot();

  private:
    Size windowPoints() const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    Size screen_;
    SdlInput input_;
    int maxFrames_;
    bool logInput_;
    std::string screenshotFolder_;
    // The window server has shown the window (it can receive pointer and key input); the first
    // frame presented after that is logged once, as "window ready", for tools driving the window.
    bool exposed_ = false;
    bool readyLogged_ = false;
    // SDL's software renderer draws the frames, into the window's surface, and the renderer's
    // own drawing goes there too (SdlRenderer::setSurface).
    bool drawsIntoWindowSurface_ = false;
};

}  // namespace engine
