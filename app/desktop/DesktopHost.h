#pragma once
// The host of the desktop development program. It logs every message with its parameters on one
// line and plays the part of the Android activity: "showScreenAd" and "startRewardVideo" cover
// the running scene for about two seconds with an overlay that takes every touch, and after the
// video the "onAdVideoRewarded" callback arrives on the main thread, through the engine's
// scheduler; "startRate", "startFeedback", "startExchangeAd" and "startRateInApp" show a short
// notice. The readiness answers are switches (the desktop program sets them from its command
// line).
#include <string>

#include "host/Host.h"

class DesktopHost final : public Host {
  public:
    static constexpr float kAdSeconds = 2.0f;
    static constexpr float kNoticeSeconds = 1.5f;
    // Names of the nodes it puts on the running scene, for tests and screenshots.
    static constexpr const char* kAdOverlayName = "hostAdOverlay";
    static constexpr const char* kNoticeName = "hostNotice";

    DesktopHost() = default;
    ~DesktopHost() override;

    // Makes the game's host one with these answers (the desktop and browser programs take them
    // from their options) and logs them.
    static void install(bool interstitialReady, bool rewardedReady, bool notch);

    void sendMessage(const std::string& name, const HostParameters& parameters) override;
    bool isRewardedAdReady() override { return rewardedReady_; }
    bool isIntersitialAdReady() override { return interstitialReady_; }
    void loadRewardedVideo() override;
    bool isNotch() override { return notch_; }

    void setRewardedAdReady(bool ready) { rewardedReady_ = ready; }
    void setInterstitialAdReady(bool ready) { interstitialReady_ = ready; }
    void setNotch(bool notch) { notch_ = notch; }

    // "development host: interstitial ads ready: yes; rewarded videos ready: no"
    std::string describeReadiness() const;
    // The one line logged for a message: name, then its parameters as key=value.
    static std::string describe(const std::string& name, const HostParameters& parameters);

  private:
    void showAdOverlay(const std::string& caption);
    void showNotice(const std::string& text);

    bool rewardedReady_ = true;
    bool interstitialReady_ = true;
    bool notch_ = false;
};
