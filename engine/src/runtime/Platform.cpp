#include "engine/runtime/Platform.h"

#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "sdl/SdlPlatform.h"

namespace engine {

Platform::~Platform() {
    if (attached_ && Runtime::instance().renderer() == attached_) {
        Runtime::instance().setRenderer(nullptr);
    }
}

bool Platform::launch(Application& app) {
    app_ = &app;
    background_ = false;
    return app.onLaunched();
}

void Platform::attachToRuntime(Renderer& renderer, Size pixels) {
    attached_ = &renderer;
    Runtime::instance().setFrameSize(pixels);
    Runtime::instance().setRenderer(&renderer);
}

void Platform::enterBackground() {
    if (background_)
        return;
    background_ = true;
    if (app_)
        app_->onEnterBackground();
}

void Platform::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    if (app_)
        app_->onEnterForeground();
}

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
    if (options.backend == "headless")
        return std::make_unique<HeadlessPlatform>(options);
    if (options.backend == "sdl")
        return SdlPlatform::create(options);
    logError("unknown platform backend \"" + options.backend +
             "\"; choose \"sdl\" (a window) or \"headless\" (an image in memory)");
    return nullptr;
}

}  // namespace engine
