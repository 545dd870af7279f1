#pragma once
// The platform for tests, tools and benchmarks: SDL's software renderer draws into an RGBA image
// of the screen size in memory (no video driver needed), every frame is exactly 1/60 s long, and
// input only comes from Runtime::queueInput or Runtime::deliver.
//
// Make it after Runtime::reset() (which drops the renderer) and before the first frame.
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/runtime/Platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Uses the size, and maxFrames for run(); the other options mean nothing here.
    explicit HeadlessPlatform(const PlatformOptions& options = {});
    HeadlessPlatform(int widthPixels, int heightPixels);
    ~HeadlessPlatform() override;

    const char* name() const override { return "headless"; }
    Size screenSizePixels() const override;
    Renderer& renderer() override;
    int run(Application& app) override;

    // For tests that drive the app frame by frame: calls onLaunched, no frames yet.
    bool launchApp(Application& app) { return launch(app); }
    // Runs `count` frames of 1/60 s each.
    void stepFrames(int count = 1);

    // What the last frame drew (nothing drawn yet: an all-zero image of the screen size).
    Image readPixels() const;
    // The last frame as a PNG file; false (logged) when it cannot be written.
    bool saveScreenshot(const std::string& path) const;

  private:
    struct Target;
    std::unique_ptr<Target> target_;
};

}  // namespace engine
