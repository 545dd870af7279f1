// The native start-up entry of org.vantelo.game.MainActivity: the activity calls it with its JNI
// environment when its surface is ready, before the engine starts the app; the engine then
// calls the new GameApp's onLaunched.
#include <jni.h>

#include <memory>
#include <string>

#include "GameApp.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace {

// The one GameApp of the process. A second start (the activity made anew) replaces it: the new
// one is made, then the old one is destroyed.
std::unique_ptr<GameApp>& appOwner() {
    static std::unique_ptr<GameApp> app;
    return app;
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_nativeStartApp(JNIEnv*,
                                                                                    jobject) {
    engine::log(engine::LogLevel::Debug, "MainActivity.nativeStartApp: making the GameApp");
    // Sounds are found like every other resource, through the language's search paths.
    engine::AudioPlayer::instance().setPathResolver(
        [](const std::string& file) { return engine::Resources::instance().fullPathFor(file); });
    appOwner() = std::make_unique<GameApp>();
}
