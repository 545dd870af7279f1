#include "sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// The requested size, shrunk uniformly so that it fits the desktop's usable area.
void fitToDesktop(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    const double scale = std::min(
        {1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    width = std::max(1, static_cast<int>(std::floor(width * scale)));
    height = std::max(1, static_cast<int>(std::floor(height * scale)));
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const PlatformOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("sdl platform: no video device (") + SDL_GetError() +
                 "); set SDL_VIDEODRIVER or use the headless backend");
        return nullptr;
    }
    int width = std::max(1, options.widthPixels);
    int height = std::max(1, options.heightPixels);
    if (options.fitToDesktop)
        fitToDesktop(width, height);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!window) {
        logError(std::string("sdl platform: cannot open a window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) {
        logInfo(std::string("sdl platform: no accelerated renderer (") + SDL_GetError() +
                "); drawing in software");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        logError(std::string("sdl platform: cannot make a renderer (") + SDL_GetError() + ")");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<SdlPlatform>(window, std::make_unique<SdlRenderer>(sdl),
                                         options.maxFrames);
}

SdlPlatform::SdlPlatform(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, int maxFrames)
    : window_(window), renderer_(std::move(renderer)), maxFrames_(maxFrames) {
    attachToRuntime(*renderer_, screenSizePixels());
}

SdlPlatform::~SdlPlatform() {
    // The renderer goes before its window, and both before the video subsystem.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlPlatform::screenSizePixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size SdlPlatform::windowPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlPlatform::pumpEvents() {
    Runtime& rt = Runtime::instance();
    const Size points = windowPoints();
    const Size pixels = rt.getFrameSize();
    bool keepGoing = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        SdlInput::Result r = input_.translate(event, points, pixels);
        for (const InputEvent& e : r.input)
            rt.queueInput(e);
        switch (r.lifecycle) {
            case SdlInput::Lifecycle::Quit:
                keepGoing = false;
                break;
            case SdlInput::Lifecycle::EnterBackground:
                enterBackground();
                break;
            case SdlInput::Lifecycle::EnterForeground:
                enterForeground();
                break;
            case SdlInput::Lifecycle::None:
                break;
        }
    }
    return keepGoing;
}

int SdlPlatform::run(Application& app) {
    if (!launch(app))
        return 1;
    Runtime& rt = Runtime::instance();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frames = 0; !rt.isEndRequested(); ++frames) {
        if (maxFrames_ > 0 && frames >= maxFrames_)
            break;
        if (!pumpEvents())
            break;
        const Uint64 start = SDL_GetPerformanceCounter();
        const double dt = std::min(kMaxFrameSeconds, (start - last) / ticksPerSecond);
        last = start;
        const std::uint64_t before = rt.frameCount();
        rt.frame(static_cast<float>(dt));
        if (rt.frameCount() != before)
            SDL_RenderPresent(renderer_->sdlRenderer());

        // A stopped loop (the app in the background) only waits for events.
        const double interval = rt.isAnimating() ? rt.getAnimationInterval() : kMaxFrameSeconds;
        const double spent = (SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        if (spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    return 0;
}

}  // namespace engine
