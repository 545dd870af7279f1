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
}
