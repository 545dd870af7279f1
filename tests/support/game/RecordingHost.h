#pragma once
// The host of the tests: records every message with its parameters and every activity call,
// answers the readiness questions as the test sets them, and fires callbacks on request.
#include <string>
#include <vector>

#include "host/Host.h"

class RecordingHost final : public Host {
  public:
    struct Message {
        std::string name;
        HostParameters parameters;
        bool operator==(const Message&) const = default;
    };

    // Makes one, installs it in HostBridge (which owns it) and returns it.
    static RecordingHost& install();

    void sendMessage(const std::string& name, const HostParameters& parameters) override;
    bool isRewardedAdReady() override { return rewardedReady_; }
    bool isIntersitialAdReady() override { return interstitialReady_; }
    void loadRewardedVideo() override { ++rewardedLoads_; }
    bool isNotch() override { return notch_; }

    void setRewardedAdReady(bool ready) { rewardedReady_ = ready; }
    void setInterstitialAdReady(bool ready) { interstitialReady_ = ready; }
    void setNotch(bool notch) { notch_ = notch; }

    // What the host would do after a finished video: HostBridge::deliverCallback.
    void fireCallback(const std::string& name, const HostParameters& parameters = {});

    // Messages since the last clear, in order.
    const std::vector<Message>& messages() const { return messages_; }
    std::vector<std::string> messageNames() const;
    int rewardedLoads() const { return rewardedLoads_; }
    void clear();

  private:
    std::vector<Message> messages_;
    int rewardedLoads_ = 0;
    bool rewardedReady_ = false;
    bool interstitialReady_ = false;
    bool notch_ = false;
};
