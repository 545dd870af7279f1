#pragma once
// The three advertisement calls on the host activity, through the host installed in HostBridge.
class AdHelper {
  public:
    // A full-screen (interstitial) advertisement is loaded and can be shown now.
    static bool isInterstitialReady();
    static bool isRewardedVideoReady();
    static void loadRewardedVideo();
};
