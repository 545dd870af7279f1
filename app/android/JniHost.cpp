/*
 * Carries the game's host calls to static methods of the Java activity class. Each call first asks
 * for the calling thread's environment, then looks the method up by name and signature, and only
 * then calls it; a failure at either step ends the call without reaching Java. Any exception the
 * Java method throws is cleared before control returns to the engine.
 */
#include "JniHost.h"

#include "JniStrings.h"
#include "engine/base/Log.h"

JniHost::JniHost(JavaVM* vm, jclass activityClass) : vm_(vm), activityClass_(activityClass) {}

JNIEnv* JniHost::env() const {
    JNIEnv* env = nullptr;
    // GetEnv only reports on the thread and doesn't attach it, so an unattached thread ends up
    // here.
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        engine::logOnce(engine::LogLevel::Error, "jni:detached",
                        "host call from a thread the JVM does not know; the core must be called "
                        "on the activity's main (GL) thread. The call was dropped");
        return nullptr;
    }
    return env;
}

jmethodID JniHost::method(JNIEnv* env, const char* name, const char* signature) const {
    // The class is null when it wasn't found at load time, and GetStaticMethodID must not be given
    // a null class.
    if (!activityClass_)
        return nullptr;
    jmethodID id = env->GetStaticMethodID(activityClass_, name, signature);
    if (!id) {
        // A failed lookup leaves a NoSuchMethodError pending, and most JNI calls are forbidden
        // until it is cleared.
        env->ExceptionClear();
        engine::logOnce(engine::LogLevel::Error, std::string("jni:method:") + name,
                        std::string("the activity class ") + kActivityClass +
                            " has no static method " + name + signature +
                            "; the call answers "
                            "false");
    }
    return id;
}

void JniHost::sendMessage(const std::string& name, const HostParameters& parameters) {
    JNIEnv* e = env();
    if (!e)
        return;
    jmethodID send =
        method(e, "sendMessage", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
    if (!send)
        return;
    // The frame collects the name and both arrays so that one pop frees them, even when a
    // conversion failed halfway.
    if (e->PushLocalFrame(8) != 0) {
        jni_strings::clearException(e, "reserving local references");
        return;
    }
    jstring jname = jni_strings::toJava(e, name);
    jobjectArray keys = jni_strings::keysOf(e, parameters);
    jobjectArray values = jni_strings::valuesOf(e, parameters);
    // A null here means a conversion failed, and the message is dropped rather than sent in part.
    if (jname && keys && values) {
        e->CallStaticVoidMethod(activityClass_, send, jname, keys, values);
        jni_strings::clearException(e, "sending the host message \"" + name + "\"");
    }
    e->PopLocalFrame(nullptr);
}

void JniHost::loadRewardedVideo() {
    JNIEnv* e = env();
    if (!e)
        return;
    if (jmethodID load = method(e, "loadRewardedVideo", "()V")) {
        e->CallStaticVoidMethod(activityClass_, load);
        jni_strings::clearException(e, "calling loadRewardedVideo");
    }
}

bool JniHost::callBoolean(const char* name) {
    JNIEnv* e = env();
    if (!e)
        return false;
    jmethodID id = method(e, name, "()Z");
    if (!id)
        return false;
    // If Java threw, this value means nothing, so the check below must come before it is used.
    const bool answer = e->CallStaticBooleanMethod(activityClass_, id) == JNI_TRUE;
    if (jni_strings::clearException(e, std::string("calling ") + name))
        return false;
    return answer;
}
