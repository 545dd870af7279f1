#pragma once
// The machine the engine runs on: a screen of some pixels, a renderer that draws into it, and the
// loop that feeds Runtime its frames. One platform is made at start-up and lives until the end;
// the game never learns which one it got.
//
// Backends, in engine/backends and picked by name with createPlatform ("PlatformFactory.h"):
// "sdl" (a window, real input, frames paced at Runtime's animation interval) and "headless" (an
// image in memory, no input but Runtime::queueInput, fixed 1/60 s steps).
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Application;
class Renderer;

struct PlatformOptions {
    std::string backend = "sdl";  // "sdl" or "headless"
    // The window or image size in pixels.
    int widthPixels = 540;
    int heightPixels = 960;
    std::string title = "Game";
    // "sdl" only: a picture resource shown as the window's icon; empty: the desktop's default.
    std::string iconName;
    // Shrinks the window, keeping its shape, when the desktop is smaller ("sdl" only). The app
    // still sees a screen of widthPixels x heightPixels, drawn fitted into the window.
    bool fitToDesktop = true;
    // "sdl" only: F12 saves the screen as the next free "screenshot-NNNN.png" in this folder
    // (never replacing one); empty leaves F12 alone.
    std::string screenshotFolder;
    // run() returns after this many frames; 0 runs until Runtime::end() or the window closes.
    int maxFrames = 0;
    // "sdl" only: every touch and key the window hands to the app is logged, with the window
    // pixel and the screen pixel of a touch (for tools driving the window).
    bool logInput = false;
};

class Platform {
  public:
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    virtual const char* name() const = 0;
    virtual Size screenSizePixels() const = 0;
    virtual Renderer& renderer() = 0;

    // Calls app.onLaunched(), then runs frames until Runtime::end(), the window closes or
    // maxFrames have run. Returns 0, or 1 when onLaunched returned false.
    virtual int run(Application& app) = 0;

    // The app leaves the screen or comes back: the application's hooks are called once per
    // change (a second enterBackground in a row does nothing).
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

  protected:
    Platform() = default;
    // Remembers the app for the lifecycle hooks and calls onLaunched.
    bool launch(Application& app);
    // Makes Runtime draw with `renderer` on a screen of `pixels`; undone by the destructor.
    void attachToRuntime(Renderer& renderer, Size pixels);

    Application* app_ = nullptr;

  private:
    Renderer* attached_ = nullptr;
    bool background_ = false;
};

}  // namespace engine
