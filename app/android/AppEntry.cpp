// The native start-up entry of org.vantelo.game.MainActivity: the activity calls it with its JNI
// environment when its surface is ready, before the engine starts the app; the engine then
// calls the new GameApp's onLaunched.
#include <jni.h>

#include <memory>
#include <string>

#include "GameApp.h"
#include "engine/base/Log.h"
#include "engine/runtime/EngineSession.h"
#include "sdl/SdlAudio.h"

namespace {

// The one GameApp of the process. A second start (the activity made anew) replaces it: the new
// one is made, then the old one is destroyed.
std::unique_ptr<GameApp>& appOwner() {
    static std::unique_ptr<GameApp> app;
    return app;
}

// The engine's services while the app runs. The roots, the language and the store are the
// activity's (nativeSetResourceRoot, nativeSetLanguage, nativeInit); the session adds the sound
// through SDL_mixer and finds sounds through the resources. SDL's activity drives the frames.
std::unique_ptr<engine::EngineSession>& sessionOwner() {
    static std::unique_ptr<engine::EngineSession> session;
    return session;
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_nativeStartApp(JNIEnv*,
                                                                                    jobject) {
    engine::log(engine::LogLevel::Debug, "MainActivity.nativeStartApp: making the GameApp");
    engine::SessionOptions services;
    services.resourceRoots = std::nullopt;
    services.language = std::nullopt;
    services.store = std::nullopt;
    services.audio = engine::createSdlAudio;
    sessionOwner().reset();  // the old one closes before the new one opens the sound device
    sessionOwner() = std::make_unique<engine::EngineSession>(std::move(services));
    appOwner() = std::make_unique<GameApp>();
}
