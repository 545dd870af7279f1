// Test-only natives of org.vantelo.game.NativeProbe, linked with the Android objects into the
// library the JVM test loads: they read the core's state and make the core send and register.
#include <jni.h>

#include <map>
#include <memory>
#include <string>

#include "JniStrings.h"
#include "MainScene.h"
#include "NoCoinsLayout.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessPlatform.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "host/ShareCallback.h"
#include "services/GameData.h"

namespace {

// Holds only the latest result: each call overwrites `last` with the code and the text joined by a
// colon, so code 200 with text "ok" reads back as "200:ok".
struct ShareWatcher : ShareCallback {
    std::string last;
    void onUmShared(int code, const std::string& text) override {
        last = std::to_string(code) + ":" + text;
    }
};

// The bridge is handed this object's address, so it is a function-local static: made on first use
// and kept at one address while the library stays loaded. `watchShares` registers it and
// `lastShare` reads it.
ShareWatcher& shareWatcher() {
    static ShareWatcher watcher;
    return watcher;
}

// Counts over the whole life of the library; neither `awaitReward` nor `closeApp` sets it back to
// 0, so a caller should compare it with an earlier reading.
int rewardCount = 0;
// The reference kept here holds the reward callback's target alive between native calls. It is
// null until `awaitReward` fills it and again after `dropRewardTarget`.
engine::RefPtr<engine::Scene>& rewardTarget() {
    static engine::RefPtr<engine::Scene> scene;
    return scene;
}

// The platform the started app runs on, standing in for the phone's surface.
std::unique_ptr<engine::HeadlessPlatform>& platform() {
    // Null before `launchApp` and after `closeApp`, so a native that steps frames through it needs
    // a launched app.
    static std::unique_ptr<engine::HeadlessPlatform> made;
    return made;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_vantelo_game_NativeProbe_coins(JNIEnv*, jclass) {
    return GameData::getInstance()->getCoins();
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_setMaxLevel(JNIEnv*, jclass, jint level) {
    GameData::getInstance()->setMaxLevel(level);
}

// The name and the two arrays are turned into C++ values first, so the bridge gets one parameter
// map and never sees a Java reference.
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

// An empty string means that no share result has reached the watcher yet.
JNIEXPORT jstring JNICALL Java_org_vantelo_game_NativeProbe_lastShare(JNIEnv* env, jclass) {
    return jni_strings::toJava(env, shareWatcher().last);
}

JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_awaitReward(JNIEnv*, jclass) {
    // A target left by an earlier call is used again; a new scene is made only on the first call
    // or after a drop.
    if (!rewardTarget())
        rewardTarget() = engine::Scene::create();
    HostBridge& bridge = *HostBridge::getInstance();
    // Earlier registrations under this name are taken off first, so that waiting twice does not
    // count one reward twice.
    bridge.removeCallbacks("RewardedVideoAd");
    bridge.addCallback("RewardedVideoAd", "onAdVideoRewarded", rewardTarget().get(),
                       [](const HostParameters&) {
                           // The callback unregisters itself before it counts, so one wait counts
                           // one reward. It captures nothing, and so needs nothing from its own
                           // closure after the removal.
                           HostBridge::getInstance()->removeCallbacks("RewardedVideoAd");
                           ++rewardCount;
                       });
}

// Gives up this library's reference while the registration is left as it is, which lets a test see
// what a reward does once its target is let go.
JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_dropRewardTarget(JNIEnv*, jclass) {
    rewardTarget().reset();
}

JNIEXPORT jint JNICALL Java_org_vantelo_game_NativeProbe_rewards(JNIEnv*, jclass) {
    return rewardCount;
}

// A small number for each application object seen, in order; 0 when there is none.
JNIEXPORT jint JNICALL Java_org_vantelo_game_NativeProbe_currentApp(JNIEnv*, jclass) {
    // Keyed by address and never emptied, so an application object created at the address of a
    // destroyed one gets the old number again.
    static std::map<const engine::Application*, int> seen;
    const engine::Application* app = engine::Application::current();
    if (!app)
        return 0;
    // The number is worked out from the size before the insertion, and an address already present
    // keeps its entry: the first object gets 1, a second gets 2, and the first seen again still
    // gets 1.
    auto [it, added] = seen.emplace(app, static_cast<int>(seen.size()) + 1);
    (void)added;
    return it->second;
}

// Launches the current application on a headless screen of w x h pixels with the game's
// resources below `resources`, and runs one frame.
JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_launchApp(JNIEnv* env, jclass, jint w,
                                                                       jint h, jstring resources) {
    engine::Application* app = engine::Application::current();
    if (!app)
        return JNI_FALSE;
    // The runtime is reset while the platform of an earlier launch still exists; that platform is
    // destroyed only when the new one is assigned below.
    engine::Runtime::instance().reset();
    // Set before the launch, because the application may load resources as it starts.
    engine::Resources::instance().setRoots({jni_strings::toUtf8(env, resources)});
    platform() = std::make_unique<engine::HeadlessPlatform>(w, h);
    // After a failed launch the new platform stays held until `closeApp` or the next launch
    // replaces it.
    if (!platform()->launchApp(*app))
        return JNI_FALSE;
    // A scene set during the launch enters with the next frame, so without this step
    // `menuIsRunning` could find no running scene.
    platform()->stepFrames(1);
    return JNI_TRUE;
}

JNIEXPORT jfloat JNICALL Java_org_vantelo_game_NativeProbe_designHeight(JNIEnv*, jclass) {
    return engine::Runtime::instance().getDesignResolution().height;
}

// The menu counts as running only when it is the first child of the running scene; a `MainScene`
// deeper down or later in the list gives false.
JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_menuIsRunning(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Runtime::instance().getRunningScene();
    return scene && scene->getChildrenCount() > 0 &&
                   dynamic_cast<MainScene*>(scene->getChildren().front().get())
               ? JNI_TRUE
               : JNI_FALSE;
}

// The runtime lets go first, while its platform still exists. The reward count, the reward target
// and the share watcher are left as they are.
JNIEXPORT void JNICALL Java_org_vantelo_game_NativeProbe_closeApp(JNIEnv*, jclass) {
    engine::Runtime::instance().reset();
    platform().reset();
}

// Matches any part of a record, case included. An empty text is found in the first record, so it
// gives true as soon as anything is logged.
JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_logged(JNIEnv* env, jclass,
                                                                    jstring text) {
    const std::string wanted = jni_strings::toUtf8(env, text);
    for (const engine::LogRecord& record : engine::logRecords()) {
        if (record.text.find(wanted) != std::string::npos)
            return JNI_TRUE;
    }
    return JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_vantelo_game_NativeProbe_languageCode(JNIEnv* env, jclass) {
    return jni_strings::toJava(env, engine::device::languageCode());
}

JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_resourceFound(JNIEnv* env, jclass,
                                                                           jstring name) {
    return engine::Resources::instance().exists(jni_strings::toUtf8(env, name)) ? JNI_TRUE
                                                                                : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_audioHeld(JNIEnv*, jclass) {
    return engine::AudioPlayer::instance().isHeld() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_vantelo_game_NativeProbe_logLevel(JNIEnv* env, jclass) {
    return jni_strings::toJava(env, engine::logLevelName(engine::logLevel()));
}

// Presses and releases Back on the launched menu, then confirms the quit dialog it opened.
JNIEXPORT jboolean JNICALL Java_org_vantelo_game_NativeProbe_confirmQuit(JNIEnv*, jclass) {
    auto& runtime = engine::Runtime::instance();
    // Press and release each get a frame of their own, in this order, as a key held for one frame
    // would.
    for (auto kind :
         {engine::InputEvent::Kind::KeyPressed, engine::InputEvent::Kind::KeyReleased}) {
        // The event is only queued here; listeners hear it at the start of the frame stepped next.
        runtime.queueInputAt({kind, 0, {}, engine::KeyCode::Back}, {});
        platform()->stepFrames(1);
    }
    engine::Scene* scene = runtime.getRunningScene();
    if (!scene || scene->getChildrenCount() == 0)
        return JNI_FALSE;
    // Only direct children of the screen on show are searched, so a dialog nested deeper is not
    // found and the result is false.
    for (const auto& child : scene->getChildren().front()->getChildren()) {
        if (auto* dialog = dynamic_cast<NoCoinsLayout*>(child.get())) {
            if (!dialog->getDialogDelegate())
                return JNI_FALSE;
            // Calls the delegate directly instead of tapping the button, and steps no frame
            // afterwards. True therefore says that the confirmation was delivered, not that the
            // application has already quit.
            dialog->getDialogDelegate()->onDialogButtonClicked(DialogDelegate::kConfirm);
            return JNI_TRUE;
        }
    }
    return JNI_FALSE;
}

}  // extern "C"
