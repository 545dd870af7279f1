/*
 * Keeps what the game sends to its host so that a test can read it back, and passes callbacks the
 * other way through HostBridge.
 */
#include "RecordingHost.h"

#include <memory>

#include "host/HostBridge.h"

RecordingHost& RecordingHost::install() {
    auto host = std::make_unique<RecordingHost>();
    // The reference is taken before the move, which leaves the local pointer empty.
    RecordingHost& installed = *host;
    HostBridge::getInstance()->setHost(std::move(host));
    return installed;
}

void RecordingHost::sendMessage(const std::string& name, const HostParameters& parameters) {
    messages_.push_back({name, parameters});
}

void RecordingHost::fireCallback(const std::string& name, const HostParameters& parameters) {
    HostBridge::getInstance()->deliverCallback(name, parameters);
}

std::vector<std::string> RecordingHost::messageNames() const {
    std::vector<std::string> names;
    for (const auto& m : messages_)
        names.push_back(m.name);
    return names;
}

// The readiness answers and the notch setting stay as the test set them.
void RecordingHost::clear() {
    messages_.clear();
    rewardedLoads_ = 0;
}
