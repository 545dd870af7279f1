package org.vantelo.game;

/** Test-only natives (tests/jvm/NativeProbe.cpp) that let the JVM test look into the core. */
final class NativeProbe {
    private NativeProbe() {}

    static native int coins();

    static native void setMaxLevel(int level);

    /** The core sends this message through its bridge and the JNI host. */
    static native void sendMessage(String name, String[] keys, String[] values);

    static native boolean isInterstitialReady();

    static native boolean isRewardedVideoReady();

    static native void loadRewardedVideo();

    static native boolean isNotch();

    /** Registers a share callback; lastShare() gives "code:text" of the last result it heard. */
    static native void watchShares();

    static native String lastShare();

    /** Registers "onAdVideoRewarded" on a scene node the probe holds; rewards() counts calls. */
    static native void awaitReward();

    /** Releases that scene node, as a scene change would. */
    static native void dropRewardTarget();

    static native int rewards();

    /** A small number for each application object seen so far, in order; 0 when there is none. */
    static native int currentApp();

    /** Launches the current application headless on w x h pixels and runs one frame. */
    static native boolean launchApp(int w, int h, String resources);

    static native float designHeight();

    static native boolean menuIsRunning();

    /** Ends the headless run: scenes gone, platform closed. */
    static native void closeApp();

    /** True when a log line holding the text was written. */
    static native boolean logged(String text);
    static native String languageCode();
    static native boolean resourceFound(String name);
    static native boolean audioHeld();
    static native String logLevel();
    static native boolean confirmQuit();
}
