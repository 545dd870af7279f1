#pragma once
// The desktop and device platform: one window that is not resizable, an accelerated renderer
// (SDL's software renderer when there is none), real input, and frames paced at Runtime's
// animation interval with their measured length (at most kMaxFrameSeconds, so a pause in the
// debugger does not make the game jump).
#include <SDL.h>

#include <memory>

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

    SdlPlatform(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, int maxFrames);

  private:
    Size windowPoints() const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlInput input_;
    int maxFrames_;
};

}  // namespace engine
