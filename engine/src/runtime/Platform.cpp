#include "engine/runtime/Platform.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

Platform::~Platform() {
    // A platform that ends in the background takes its hold on the sounds with it.
    if (background_)
        AudioPlayer::instance().setHeld(AudioPlayer::HoldReason::Background, false);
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
    AudioPlayer::instance().setHeld(AudioPlayer::HoldReason::Background, true);
    if (app_)
        app_->onEnterBackground();
    // A phone may end a process in the background without a word: whatever the app saved on the
    // way out, and any value still waiting after a failed write, goes to the file now.
    KeyValueStore::instance().flush();
}

void Platform::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    AudioPlayer::instance().setHeld(AudioPlayer::HoldReason::Background, false);
    if (app_)
        app_->onEnterForeground();
}

}  // namespace engine
