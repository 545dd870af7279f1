#include "host/HostBridge.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "host/HostCallbackToken.h"
#include "host/ShareCallback.h"

namespace {

// Until the app installs its host: messages go nowhere, every question answers false.
class QuietHost final : public Host {
  public:
    void sendMessage(const std::string&, const HostParameters&) override {}
    bool isRewardedAdReady() override { return false; }
    bool isIntersitialAdReady() override { return false; }
    void loadRewardedVideo() override {}
    bool isNotch() override { return false; }
};

// Above everything a screen adds, so that a token never changes which child is drawn last.
constexpr int kTokenZOrder = 1 << 30;

}  // namespace

HostBridge::HostBridge() : host_(std::make_unique<QuietHost>()) {}

void HostBridge::resetState() {
    host_ = std::make_unique<QuietHost>();
    registrations_.clear();
    shareCallbacks_.clear();
}

void HostBridge::setHost(std::unique_ptr<Host> host) {
    host_ = host ? std::move(host) : std::make_unique<QuietHost>();
}

void HostBridge::sendMessage(const std::string& name) {
    host_->sendMessage(name, {});
}

void HostBridge::sendMessage(const std::string& name, const HostParameters& parameters) {
    host_->sendMessage(name, parameters);
}

void HostBridge::addCallback(const std::string& group, const std::string& name,
                             engine::Node* target, HostCallback callback) {
    if (!target || !callback) {
        engine::logWarning("host callback \"" + group + "/" + name +
                           "\" needs a target node and a function; nothing was registered");
        return;
    }
    // Replacing: the earlier token leaves its target's tree, which ends it.
    for (HostCallbackToken* token : std::vector(registrations_)) {
        if (token->group() != group || token->callbackName() != name)
            continue;
        forget(token);
        token->removeFromParent();
    }
    auto token = engine::makeRef<HostCallbackToken>(group, name, std::move(callback));
    registrations_.push_back(token.get());
    target->addChild(token, kTokenZOrder);
}

void HostBridge::removeCallbacks(const std::string& group) {
    for (HostCallbackToken* token : std::vector(registrations_)) {
        if (token->group() != group)
            continue;
        forget(token);
        token->removeFromParent();
    }
}

void HostBridge::deliverCallback(const std::string& name, const HostParameters& parameters) {
    // Held for the walk, so a callback that ends registrations (its own group, say) cannot
    // destroy a token while it is being called or looked at.
    std::vector<engine::RefPtr<HostCallbackToken>> due;
    for (HostCallbackToken* token : registrations_) {
        if (token->callbackName() == name)
            due.emplace_back(token);
    }
    if (due.empty()) {
        engine::logInfo("host callback \"" + name + "\" arrived with nothing registered for it");
        return;
    }
    for (const auto& token : due) {
        // Ended by an earlier callback, or taken off its target.
        if (!isRegistered(token.get()) || !token->getParent())
            continue;
        // The target too stays alive while its callback runs, whatever the callback removes.
        engine::RefPtr<engine::Node> target(token->getParent());
        token->call(parameters);
    }
}

int HostBridge::callbackCount(const std::string& name) const {
    return static_cast<int>(
        std::count_if(registrations_.begin(), registrations_.end(),
                      [&](const auto* t) { return t->callbackName() == name; }));
}

void HostBridge::forget(const HostCallbackToken* token) {
    std::erase(registrations_, token);
}

bool HostBridge::isRegistered(const HostCallbackToken* token) const {
    return std::find(registrations_.begin(), registrations_.end(), token) != registrations_.end();
}

void HostBridge::addShareCallback(ShareCallback* callback) {
    if (callback)
        shareCallbacks_.push_back(callback);
}

void HostBridge::removeShareCallback(ShareCallback* callback) {
    auto it = std::find(shareCallbacks_.begin(), shareCallbacks_.end(), callback);
    if (it != shareCallbacks_.end())
        shareCallbacks_.erase(it);
}

void HostBridge::deliverShareResult(int code, const std::string& text) {
    // A callback may remove others (and destroy them) while it is told; those are skipped.
    for (ShareCallback* callback : std::vector(shareCallbacks_)) {
        if (std::find(shareCallbacks_.begin(), shareCallbacks_.end(), callback) !=
            shareCallbacks_.end())
            callback->onUmShared(code, text);
    }
}
