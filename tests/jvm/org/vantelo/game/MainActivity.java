package org.vantelo.game;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Stands in for the Android activity: it declares the activity's native entry points and the
 * static methods the core's JNI host calls, and records what the core sends.
 */
public final class MainActivity {
    /** One host message as the core sent it. */
    public static final class Message {
        public final String name;
        public final Map<String, String> parameters;

        Message(String name, Map<String, String> parameters) {
            this.name = name;
            this.parameters = parameters;
        }

        @Override
        public String toString() {
            return name + " " + parameters;
        }
    }

    public static final List<Message> messages = new ArrayList<>();
    public static boolean rewardedReady;
    public static boolean interstitialReady;
    public static boolean notch;
    public static int rewardedLoads;

    private MainActivity() {}

    // --- native entry points ---
    public static native void nativeInit(String dataDir);

    public static native void nativeStartApp();

    public static native void addCoins(int n);

    public static native void awardApkCoins(String key, int n);

    public static native int getMaxLevel();

    public static native void onShareComplete(int platform, int code, String text);

    public static native void onActCreate();

    public static native void onShareStart();

    public static native void onHostCallback(String name, String[] keys, String[] values);

    public static native void nativeSetResourceRoot(String folder);

    public static native void nativeSetLanguage(String locale);

    public static native void nativeAudioFocus(boolean hasFocus);

    public static native void nativeSetLogLevel(String level);

    // --- called by the core ---
    public static void sendMessage(String name, String[] keys, String[] values) {
        Map<String, String> parameters = new LinkedHashMap<>();
        for (int i = 0; i < keys.length; i++) {
            parameters.put(keys[i], values[i]);
        }
        messages.add(new Message(name, parameters));
    }

    public static boolean isRewardedAdReady() {
        return rewardedReady;
    }

    public static boolean isIntersitialAdReady() {
        return interstitialReady;
    }

    public static void loadRewardedVideo() {
        rewardedLoads++;
    }

    public static boolean isNotch() {
        return notch;
    }
}
