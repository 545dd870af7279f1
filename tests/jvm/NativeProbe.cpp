// Test-only natives of org.vantelo.game.NativeProbe, linked with the Android objects into the
// library the JVM test loads: they read the core's state and make the core send and register.
#include <jni.h>

#include <string>

#include "JniStrings.h"
#include "engine/scene/Scene.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "host/ShareCallback.h"
#include "services/GameData.h"

namespace {

struct ShareWatcher : ShareCallback {
    std::string last;
    void onUmShared(int code, const std::string& text) override {
        last = std::to_string(code) + ":" + text;
    }
};

ShareWatcher& shareWatcher() {
    static ShareWatcher watcher;
    return watcher;
}

int rewardCount = 0;
engine::RefPtr<engine::Scene>& rewardTarget() {
    static engine::RefPtr<engine::Scene> scene;
    return scene;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_vantelo_game_NativeProbe_coins(JNIEnv*, jclass) {
    return GameData::getInstance()->getCoins();
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_setMaxLevel(JNIEnv*, jclass, jint level) {
    GameData::getInstance()->setMaxLevel(level);
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_sendMessage(JNIEnv* env, jclass,
                                                                     jstring name,
                                                                     jobjectArray keys,
                                                                     jobjectArray values) {
    HostBridge::getInstance()->sendMessage(jni_strings::toUtf8(env, name),
                                          jni_strings::toMap(env, keys, values));
}

JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_isInterstitialReady(JNIEnv*, jclass) {
    return AdHelper::isInterstitialReady() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_isRewardedVideoReady(JNIEnv*, jclass) {
    return AdHelper::isRewardedVideoReady() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_loadRewardedVideo(JNIEnv*, jclass) {
    AdHelper::loadRewardedVideo();
}

JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_isNotch(JNIEnv*, jclass) {
    return HostBridge::getInstance()->isNotch() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_watchShares(JNIEnv*, jclass) {
    HostBridge::getInstance()->addShareCallback(&shareWatcher());
}

JNIEXPORT jstring JNICALL Java_org_vantelo_game_NativeProbe_lastShare(JNIEnv* env, jclass) {
    return jni_strings::toJava(env, shareWatcher().last);
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_awaitReward(JNIEnv*, jclass) {
    if (!rewardTarget())
        rewardTarget() = engine::Scene::create();
    HostBridge& bridge = *HostBridge::getInstance();
    bridge.removeCallbacks("RewardedVideoAd");
    bridge.addCallback("RewardedVideoAd", "onAdVideoRewarded", rewardTarget().get(),
                       [](const HostParameters&) {
                           HostBridge::getInstance()->removeCallbacks("RewardedVideoAd");
                           ++rewardCount;
                       });
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_dropRewardTarget(JNIEnv*, jclass) {
    rewardTarget().reset();
}

JNIEXPORT jint JNICALL Java_org_vantelo_game_NativeProbe_rewards(JNIEnv*, jclass) {
    return rewardCount;
}

}  // extern "C"
