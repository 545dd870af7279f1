// Entries of org.vantelo.game.MainActivity for what the phone tells the engine: the device
// language, the audio focus and the log level. Like the others they run on the engine's main
// thread, static or not.
#include <jni.h>

#include <string>

#include "JniStrings.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/resources/Language.h"

// nativeSetLanguage(String locale): the activity's locale ("ar-EG", from its configuration), at
// start-up and after a configuration change; it decides the language until the next call. An
// empty or null locale goes back to what the platform reports.
extern "C" JNIEXPORT void JNICALL
Java_org_vantelo_game_MainActivity_nativeSetLanguage(JNIEnv* env, jobject, jstring locale) {
    engine::device::setReportedLocale(jni_strings::toUtf8(env, locale));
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
