#pragma once
// Base of the game's application object. The platform calls it at three moments of the app's
// life; exactly one application exists per process.
namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The engine has started; build the first scene. Returning false ends the app.
    virtual bool onLaunched() = 0;
    // The app goes to the background (the platform stops the drawing loop first if asked to).
    virtual void onEnterBackground() {}
    // The app comes back.
    virtual void onEnterForeground() {}

    // The application alive now, or null.
    static Application* current();
};

}  // namespace engine
