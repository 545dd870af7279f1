// Entries of org.vantelo.game.MainActivity for what the phone tells the engine: where the game's
// files are, the device language, the audio focus and the log level. Like the others they run on
// the engine's main thread, static or not.
#include <jni.h>

#include <string>

#include "JniStrings.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"

// nativeSetLanguage(String locale): the activity's locale ("ar-EG", from its configuration), at
// start-up and after a configuration change; it decides the language until the next call. An
// empty or null locale goes back to what the platform reports.
extern "C" JNIEXPORT void JNICALL
Java_org_vantelo_game_MainActivity_nativeSetLanguage(JNIEnv* env, jobject, jstring locale) {
    engine::device::setReportedLocale(jni_strings::toUtf8(env, locale));
}

// nativeSetResourceRoot(String folder): the folder holding the game's files (the app's assets
// copied to its files folder); call it before nativeStartApp.
extern "C" JNIEXPORT void JNICALL
Java_org_vantelo_game_MainActivity_nativeSetResourceRoot(JNIEnv* env, jobject, jstring folder) {
    const std::string root = jni_strings::toUtf8(env, folder);
    if (root.empty()) {
        engine::logError("nativeSetResourceRoot: no folder given; the game finds no files");
        return;
    }
    engine::Resources::instance().setRoots({root});
}

// nativeAudioFocus(boolean hasFocus): false when another app or a call takes the sound; every
// sound is held until true comes back (docs/audio.md).
extern "C" JNIEXPORT void JNICALL
Java_org_vantelo_game_MainActivity_nativeAudioFocus(JNIEnv*, jobject, jboolean hasFocus) {
    engine::AudioPlayer::instance().setHeld(engine::AudioPlayer::HoldReason::FocusLost,
                                            hasFocus == JNI_FALSE);
}

// nativeSetLogLevel(String level): "debug", "info", "warning" or "error"; others are refused
// with a log line.
extern "C" JNIEXPORT void JNICALL
Java_org_vantelo_game_MainActivity_nativeSetLogLevel(JNIEnv* env, jobject, jstring level) {
    const std::string name = jni_strings::toUtf8(env, level);
    if (const auto parsed = engine::logLevelNamed(name))
        engine::setLogLevel(*parsed);
    else
        engine::logWarning("nativeSetLogLevel: \"" + name +
                           "\" is not debug, info, warning or error; the level stays");
}
