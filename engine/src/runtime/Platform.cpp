/*
 * Connects the host system to the Application and the Runtime: it launches the app, hands over the
 * renderer and passes on background changes once per actual change.
 */
#include "engine/runtime/Platform.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Platform::~Platform() {
    // A renderer that someone else has set since then is left in place.
    if (attached_ && Runtime::instance().renderer() == attached_) {
        Runtime::instance().setRenderer(nullptr);
    }
}

bool Platform::launch(Application& app) {
    // Only the address is kept, so app must outlive later background and foreground calls.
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

}  // namespace engine
