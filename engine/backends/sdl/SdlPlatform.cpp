#include "sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "sdl/Letterbox.h"

namespace engine {
namespace {

// The requested size, shrunk uniformly so that it fits the desktop's usable area.
void fitToDesktop(int& width, int& height) {
    SDL_Rect usable;
    // When the desktop's area is unknown or empty, the requested size stays.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // The 1.0 keeps a window that already fits from growing. A 1000x2000 request on a usable
    // 1920x1000 gives 0.5, so 500x1000.
    const double scale = std::min(
        {1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    // Rounded down so that neither side passes the usable area, but to no less than one pixel.
    width = std::max(1, static_cast<int>(std::floor(width * scale)));
    height = std::max(1, static_cast<int>(std::floor(height * scale)));
}

// "input: touch 0 began at 135,876 (window 135,876)": what --log-input writes for each event.
std::string describe(const InputEvent& e, const SDL_Event& from) {
    // Indexed by the value of InputEvent::Kind, so the words must stay in the enum's order and a
    // new kind needs one here.
    static const char* const kKinds[] = {"began",     "moved",   "ended",
                                         "cancelled", "pressed", "released"};
    const char* kind = kKinds[static_cast<int>(e.kind)];
    if (e.kind == InputEvent::Kind::KeyPressed || e.kind == InputEvent::Kind::KeyReleased)
        return "input: key " + std::to_string(static_cast<int>(e.key)) + " " + kind;
    std::string line = "input: touch " + std::to_string(e.id) + " " + kind + " at " +
                       std::to_string(std::lround(e.pixel.x)) + "," +
                       std::to_string(std::lround(e.pixel.y));
    // Button and motion events carry a window position; fingers and cancelled touches are logged
    // without one.
    if (from.type == SDL_MOUSEBUTTONDOWN || from.type == SDL_MOUSEBUTTONUP)
        line +=
            " (window " + std::to_string(from.button.x) + "," + std::to_string(from.button.y) + ")";
    else if (from.type == SDL_MOUSEMOTION)
        line +=
            " (window " + std::to_string(from.motion.x) + "," + std::to_string(from.motion.y) + ")";
    return line;
}

// The picture resource `name` as the window's icon; a missing or unreadable one is logged and
// the window keeps the desktop's default.
void setWindowIcon(SDL_Window* window, const std::string& name) {
    if (name.empty())
        return;
    std::string why = "not below the resource roots";
    std::optional<std::string> bytes = Resources::instance().readFile(name);
    std::optional<Image> picture = bytes ? decodeImage(*bytes, &why) : std::nullopt;
    SDL_Surface* surface = picture ? SDL_CreateRGBSurfaceWithFormatFrom(
                                         picture->rgba.data(), picture->width, picture->height, 32,
                                         picture->width * 4, SDL_PIXELFORMAT_RGBA32)
                                   : nullptr;
    if (!surface) {
        logWarning("sdl platform: no window icon from \"" + name + "\" (" +
                   (picture ? std::string(SDL_GetError()) : why) + ")");
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const PlatformOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("sdl platform: no video device (") + SDL_GetError() +
                 "); set SDL_VIDEODRIVER or use the headless backend");
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window there is only
    // wanted when asked for by name (tests ask for "dummy").
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        logError("sdl platform: no display (SDL fell back to its \"" + driver +
                 "\" driver); set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=" + driver +
                 " to run without one");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const Size screen{static_cast<float>(std::max(1, options.widthPixels)),
                      static_cast<float>(std::max(1, options.heightPixels))};
    int width = static_cast<int>(screen.width);
    int height = static_cast<int>(screen.height);
    if (options.fitToDesktop)
        fitToDesktop(width, height);
    // A click is a touch, also the one that brings the window to the front: by default SDL drops
    // a click handled within 10 ms of the window taking the focus, which on a busy machine (the
    // focus and the click read in one go) loses the first touch after focusing.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        logError(std::string("sdl platform: cannot open a window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    setWindowIcon(window, options.iconName);
    // A software renderer draws into the window's surface. Left to itself, SDL makes that surface
    // a texture of a second, GL renderer, and each present then uploads the whole frame and draws
    // it again (two full-screen passes, some 100 M instructions at 1080 x 1920 under Mesa's
    // software GL); X11's own window image (shared memory) is handed to the X server as it is.
    // Only for X11: where the video driver has no image of its own, SDL needs the texture. The
    // environment's SDL_FRAMEBUFFER_ACCELERATION still wins.
    if (driver == "x11")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
    return std::make_unique<SdlPlatform>(window, std::make_unique<SdlRenderer>(sdl), screen,
                                         options);
}

SdlPlatform::SdlPlatform(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, Size screen,
                         const PlatformOptions& options)
    : window_(window),
      renderer_(std::move(renderer)),
      screen_(screen),
      maxFrames_(options.maxFrames),
      logInput_(options.logInput),
      screenshotFolder_(options.screenshotFolder) {
    SDL_RendererInfo info;
    drawsIntoWindowSurface_ = SDL_GetRendererInfo(renderer_->sdlRenderer(), &info) == 0 &&
                              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    attachToRuntime(*renderer_, screen_);
}

SdlPlatform::~SdlPlatform() {
    // The renderer goes before its window, and both before the video subsystem.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlPlatform::screenSizePixels() const {
    return screen_;
}

Size SdlPlatform::outputPixels() const {
    // Zero unless the query succeeds; Letterbox::fit answers an empty size with scale 1 and no
    // offset.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlPlatform::isFullscreen() const {
    // The desktop flag includes the bit of plain full screen, so either kind gives true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::toggleFullscreen() {
    // Desktop full screen keeps the display's resolution and stretches the window over it, so the
    // output size changes and the letterbox with it.
    if (SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logWarning(std::string("sdl platform: cannot change full screen (") + SDL_GetError() + ")");
}

std::string SdlPlatform::saveNumberedScreenshot() {
    if (screenshotFolder_.empty())
        return {};
    std::error_code ignored;
    // An error here is not reported by itself: saving then fails and logs the warning.
    std::filesystem::create_directories(screenshotFolder_, ignored);
    std::string path;
    // Takes the first unused number, so gaps are filled: with 0001 and 0003 present the next is
    // 0002. Past 9999 the name simply grows to five digits.
    for (int n = 1; n < 100000 && path.empty(); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%04d.png", n);
        const std::filesystem::path candidate = std::filesystem::path(screenshotFolder_) / name;
        if (!std::filesystem::exists(candidate, ignored))
            path = candidate.string();
    }
    if (path.empty()) {
        logWarning("sdl platform: no free screenshot number left in " + screenshotFolder_);
        return {};
    }
    // The app's screen only: the bands of a window of another shape are cut off.
    const Image output = renderer_->readPixels();
    const Letterbox box = Letterbox::fit(screen_, outputPixels());
    // Rounding could put an edge a pixel outside, so everything is clamped to the image that was
    // read. A 400x800 screen in a 1000x800 output gives x0 300, y0 0, w 400 and h 800.
    const int x0 = std::clamp(static_cast<int>(std::lround(box.offset.x)), 0, output.width);
    const int y0 = std::clamp(static_cast<int>(std::lround(box.offset.y)), 0, output.height);
    const int w =
        std::clamp(static_cast<int>(std::lround(screen_.width * box.scale)), 0, output.width - x0);
    const int h = std::clamp(static_cast<int>(std::lround(screen_.height * box.scale)), 0,
                             output.height - y0);
    Image shot;
    shot.width = w;
    shot.height = h;
    shot.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because the rows differ in length: output.width pixels in the source,
        // w in the result, at 4 bytes each. The row is widened before multiplying so that a large
        // image does not overflow an int.
        std::copy_n(
            output.rgba.begin() + ((static_cast<std::ptrdiff_t>(y0) + y) * output.width + x0) * 4,
            static_cast<std::ptrdiff_t>(w) * 4,
            shot.rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    }
    std::string error;
    // A cut without pixels counts as a failure and writes no file.
    if (w == 0 || h == 0 || !savePng(shot, path, &error)) {
        logWarning("sdl platform: cannot save the screenshot " + path + ": " + error);
        return {};
    }
    logInfo("screenshot saved: " + path);
    return path;
}

Size SdlPlatform::windowPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlPlatform::pumpEvents() {
    Runtime& rt = Runtime::instance();
    bool keepGoing = true;
    SDL_Event event;
    // Empties the whole queue, also after a quit event, so one call handles everything that has
    // arrived.
    while (SDL_PollEvent(&event)) {
        // Kept for run(), which reports the window as ready only once it has been exposed.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            exposed_ = true;
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                toggleFullscreen();
                // Skips the translation, so the key is not logged or queued as input.
                continue;
            }
            if (event.key.keysym.scancode == SDL_SCANCODE_F12) {
                saveNumberedScreenshot();
                continue;
            }
        }
        // Read per event: a resize or full screen changes them on the way.
        SdlInput::Result r =
            input_.translate(event, windowPoints(), outputPixels(), rt.getFrameSize());
        // Queued before the lifecycle change is carried out, so the touches cancelled by going to
        // the background are in the queue by then.
        for (const InputEvent& e : r.input) {
            if (logInput_)
                logInfo(describe(e, event));
            rt.queueInput(e);
        }
        switch (r.lifecycle) {
            case SdlInput::Lifecycle::Quit:
                keepGoing = false;
                break;
            case SdlInput::Lifecycle::EnterBackground:
                logInfo("window: to the background (minimised or out of focus)");
                enterBackground();
                break;
            case SdlInput::Lifecycle::EnterForeground:
                logInfo("window: to the foreground");
                enterForeground();
                break;
            case SdlInput::Lifecycle::None:
                break;
        }
    }
    return keepGoing;
}

bool SdlPlatform::step(double dt) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!pumpEvents())
        return false;
    Runtime& rt = Runtime::instance();
    const std::uint64_t before = rt.frameCount();
    // The surface SDL's software renderer draws into now: a resize made a new one.
    if (drawsIntoWindowSurface_)
        renderer_->setSurface(SDL_GetWindowSurface(window_));
    rt.frame(static_cast<float>(dt));
    if (rt.frameCount() != before) {
        SDL_RenderPresent(renderer_->sdlRenderer());
        if (exposed_ && !readyLogged_) {
            readyLogged_ = true;
            logInfo("window ready: first frame shown");
        }
        // What is left of this frame's interval goes to spare-time work.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        rt.spareTime().runFor(rt.getAnimationInterval() - spent);
    }
    return true;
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
        const Uint64 start = SDL_GetPerformanceCounter();
        const double dt = std::min(kMaxFrameSeconds, (start - last) / ticksPerSecond);
        last = start;
        if (!step(dt))
            break;

        // A stopped loop (the app in the background) only waits for events.
        const double interval = rt.isAnimating() ? rt.getAnimationInterval() : kMaxFrameSeconds;
        const double spent = (SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        if (spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    return 0;
}

}  // namespace engine
