#pragma once
// The host on Android: every call goes to a static method of the Java activity class
// org.vantelo.game.MainActivity (see README.md in this folder for the Java side):
//   static void sendMessage(String name, String[] keys, String[] values)
//   static boolean isRewardedAdReady(), static boolean isIntersitialAdReady()
//   static void loadRewardedVideo(), static boolean isNotch()
// Calls come on the engine's main thread, which the activity attached to the JVM. A method the
// class lacks, a thread that is not attached or a Java exception is logged (once per cause) and
// answers false.
#include <jni.h>

#include <string>

#include "host/Host.h"

class JniHost final : public Host {
  public:
    static constexpr const char* kActivityClass = "org/vantelo/game/MainActivity";

    // `activityClass` is a global reference, which the host keeps for the life of the process.
    JniHost(JavaVM* vm, jclass activityClass);

    void sendMessage(const std::string& name, const HostParameters& parameters) override;
    bool isRewardedAdReady() override { return callBoolean("isRewardedAdReady"); }
    bool isIntersitialAdReady() override { return callBoolean("isIntersitialAdReady"); }
    void loadRewardedVideo() override;
    bool isNotch() override { return callBoolean("isNotch"); }

  private:
    // The calling thread's environment, or null (logged) when it is not attached.
    JNIEnv* env() const;
    // The static method, or null (logged once) when the class lacks it.
    jmethodID method(JNIEnv* env, const char* name, const char* signature) const;
    bool callBoolean(const char* name);

    JavaVM* vm_;
    jclass activityClass_;
};
