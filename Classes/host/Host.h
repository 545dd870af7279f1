#pragma once
// What the core asks of the app around it (the Android activity, the desktop program, a test):
// fire-and-forget messages with string parameters, and a few questions. One host is installed in
// HostBridge at start-up. Callbacks run the other way: the host hands them to
// HostBridge::deliverCallback, which keeps the registrations (so every host gets the same rules
// for their lifetime).
#include <map>
#include <string>

using HostParameters = std::map<std::string, std::string>;

class Host {
  public:
    virtual ~Host() = default;

    // "showScreenAd", "setFirebaseScreenName" {"name": "MainScene"}, ...
    virtual void sendMessage(const std::string& name, const HostParameters& parameters) = 0;
    // Calls on the host activity.
    virtual bool isRewardedAdReady() = 0;
    virtual bool isIntersitialAdReady() = 0;
    virtual void loadRewardedVideo() = 0;
    // Static on the host's utility class: the screen has a notch (start-up fits around it).
    virtual bool isNotch() = 0;
};
