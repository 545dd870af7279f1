#include "headless/HeadlessPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "sdl/SdlRenderer.h"

namespace engine {
namespace {

// Stands in when SDL cannot make the image (out of memory): frames run, nothing is drawn.
class NullRenderer final : public Renderer {
  public:
    void beginFrame(Color4B) override { drawCalls_ = 0; }
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {
        ++drawCalls_;
    }
};

}  // namespace

struct HeadlessPlatform::Target {
    int width = 1;
    int height = 1;
    // The image the software renderer draws into, and its pixels; declared first so they
    // outlive the renderer. The pixels come zeroed from calloc (fresh pages for a screen-sized
    // block) rather than from SDL, which would write every byte once more.
    std::unique_ptr<void, void (*)(void*)> pixels{nullptr, std::free};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    std::unique_ptr<SdlRenderer> sdl;
    NullRenderer fallback;
    int maxFrames = 0;

    // The cast gives both branches one type; the two renderer classes share only their base.
    Renderer& renderer() { return sdl ? static_cast<Renderer&>(*sdl) : fallback; }
};

HeadlessPlatform::HeadlessPlatform(int widthPixels, int heightPixels)
    : HeadlessPlatform([&] {
          PlatformOptions o;
          o.backend = "headless";
          o.widthPixels = widthPixels;
          o.heightPixels = heightPixels;
          return o;
      }()) {}

HeadlessPlatform::HeadlessPlatform(const PlatformOptions& options)
    : target_(std::make_unique<Target>()) {
    Target& t = *target_;
    if (options.widthPixels <= 0 || options.heightPixels <= 0) {
        logWarning("headless platform: the screen size " + std::to_string(options.widthPixels) +
                   "x" + std::to_string(options.heightPixels) + " is not positive; using 1x1");
    }
    t.width = std::max(1, options.widthPixels);
    t.height = std::max(1, options.heightPixels);
    t.maxFrames = options.maxFrames;
    // Four bytes a pixel: 540 pixels give a pitch of 2160. A width above 536870911 would overflow
    // int, so the pitch becomes 0, nothing is allocated and the fallback is used.
    const int pitch = t.width <= std::numeric_limits<int>::max() / 4 ? t.width * 4 : 0;
    t.pixels.reset(pitch ? std::calloc(static_cast<std::size_t>(t.height), pitch) : nullptr);
    if (t.pixels) {
        // SDL does not take ownership of pixels passed in this way, so Target frees them itself.
        t.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(t.pixels.get(), t.width, t.height, 32,
                                                           pitch, SDL_PIXELFORMAT_ARGB8888));
    }
    SDL_Renderer* software = t.surface ? SDL_CreateSoftwareRenderer(t.surface.get()) : nullptr;
    if (software) {
        t.sdl = std::make_unique<SdlRenderer>(software, t.surface.get());
    } else {
        logError(std::string("headless platform: cannot make the software renderer (") +
                 SDL_GetError() + "); frames run but nothing is drawn");
    }
    // Comes last because it hands out the renderer chosen above, whether SDL's or the fallback.
    attachToRuntime(t.renderer(), screenSizePixels());
}

// Defined here, where Target is complete, as unique_ptr's deleter requires.
HeadlessPlatform::~HeadlessPlatform() = default;

Size HeadlessPlatform::screenSizePixels() const {
    return {static_cast<float>(target_->width), static_cast<float>(target_->height)};
}

Renderer& HeadlessPlatform::renderer() {
    return target_->renderer();
}

int HeadlessPlatform::run(Application& app) {
    if (!launch(app))
        return 1;
    Runtime& rt = Runtime::instance();
    for (int frames = 0; !rt.isEndRequested(); ++frames) {
        // A limit of zero or less means none. With a limit of 3, frames 0, 1 and 2 run, with spare
        // time twice.
        if (target_->maxFrames > 0 && frames >= target_->maxFrames)
            break;
        // Spare time between two frames only: none before the first, none after the last.
        if (frames > 0)
            rt.spareTime().runSteps(SpareTime::kHeadlessStepsBetweenFrames);
        rt.frame(kFrameSeconds);
    }
    return 0;
}

// Unlike run(), this ignores end requests and the frame limit, and gives spare time after the last
// frame too.
void HeadlessPlatform::stepFrames(int count) {
    Runtime& rt = Runtime::instance();
    for (int i = 0; i < count; ++i) {
        rt.frame(kFrameSeconds);
        rt.spareTime().runSteps(SpareTime::kHeadlessStepsBetweenFrames);
    }
}

Image HeadlessPlatform::readPixels() const {
    if (target_->sdl)
        return target_->sdl->readPixels();
    Image blank;
    blank.width = target_->width;
    blank.height = target_->height;
    blank.rgba.assign(static_cast<std::size_t>(blank.width) * blank.height * 4, 0);
    return blank;
}

bool HeadlessPlatform::saveScreenshot(const std::string& path) const {
    std::string why;
    if (savePng(readPixels(), path, &why))
        return true;
    logError("cannot save the screenshot \"" + path + "\": " + why);
    return false;
}

}  // namespace engine
