// The native entry points of org.vantelo.game.MainActivity, exported under JNI's naming rule.
// The activity calls them on the engine's main thread. Each works whether the Java side declares
// it static or not: the second argument (class or object) is not used.
#include <jni.h>

#include <memory>
#include <string>

#include "HostLogSink.h"
#include "JniHost.h"
#include "JniStrings.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "host/HostBridge.h"
#include "services/GameData.h"
#include "services/GameDataChangeNotify.h"

namespace {
const char* const kStoreFile = "store.sqlite";
}  // namespace

// Installs the JNI host as soon as the library is loaded, so the core can reach the activity
// from its first call. The class is looked up here, where the loading class's class loader is
// in force (other threads would only see the system classes).
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    installHostLogSink();
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return JNI_ERR;
    jclass activity = env->FindClass(JniHost::kActivityClass);
    jclass global = nullptr;
    if (activity) {
        global = static_cast<jclass>(env->NewGlobalRef(activity));
        env->DeleteLocalRef(activity);
    } else {
        env->ExceptionClear();
        engine::logError(std::string("JNI: no class ") + JniHost::kActivityClass +
                         "; host messages go nowhere and every host question answers false");
    }
    HostBridge::getInstance()->setHost(std::make_unique<JniHost>(vm, global));
    return JNI_VERSION_1_6;
}

// nativeInit(String dataDir): opens the key-value store in <dataDir>/store.sqlite (the app's
// files folder on a device, a temporary folder in tests). Until then the store lives in memory.
extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_nativeInit(JNIEnv* env,
                                                                                jobject,
                                                                                jstring dataDir) {
    const std::string dir = jni_strings::toUtf8(env, dataDir);
    if (dir.empty()) {
        engine::logError("nativeInit: no data folder given; the store stays in memory");
        return;
    }
    engine::KeyValueStore::open(dir + "/" + kStoreFile);
}

extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_addCoins(JNIEnv*, jobject,
                                                                              jint n) {
    GameData::getInstance()->addCoins(n, kCoinReasonOrdinary);
}

// Pays `n` coins once per key. The key is only ever a value in the store (bound, never part of
// any query text), and shares the store's key space with the game's own keys.
extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_awardApkCoins(JNIEnv* env,
                                                                                   jobject,
                                                                                   jstring key,
                                                                                   jint n) {
    if (!key) {
        engine::logWarning("awardApkCoins without a key; nothing was paid");
        return;
    }
    const std::string mark = jni_strings::toUtf8(env, key);
    auto& store = engine::KeyValueStore::instance();
    if (store.getBool(mark, false))
        return;
    // The coins and the mark in one write: a kill between them would pay again at the next
    // launch, or mark coins that never came.
    store.batch([&] {
        GameData::getInstance()->addCoins(n, kCoinReasonOrdinary);
        store.setBool(mark, true);
    });
}

extern "C" JNIEXPORT jint JNICALL Java_org_vantelo_game_MainActivity_getMaxLevel(JNIEnv*, jobject) {
    return GameData::getInstance()->getMaxLevel();
}

// onShareComplete(int platform, int code, String text): the platform is not used.
extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_onShareComplete(JNIEnv* env,
                                                                                     jobject, jint,
                                                                                     jint code,
                                                                                     jstring text) {
    HostBridge::getInstance()->deliverShareResult(code, jni_strings::toUtf8(env, text));
}

extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_onActCreate(JNIEnv*, jobject) {
}

extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_onShareStart(JNIEnv*,
                                                                                  jobject) {}

// onHostCallback(String name, String[] keys, String[] values): a named callback of the host,
// such as "onAdVideoRewarded" after a finished video, with its dictionary as two arrays.
extern "C" JNIEXPORT void JNICALL Java_org_vantelo_game_MainActivity_onHostCallback(
    JNIEnv* env, jobject, jstring name, jobjectArray keys, jobjectArray values) {
    HostBridge::getInstance()->deliverCallback(jni_strings::toUtf8(env, name),
                                               jni_strings::toMap(env, keys, values));
}
