#include "host/HostCallbackToken.h"

HostCallbackToken::HostCallbackToken(std::string group, std::string name, HostCallback callback)
    : group_(std::move(group)), name_(std::move(name)), callback_(std::move(callback)) {
    setVisible(false);
    setName("hostCallback:" + group_ + "/" + name_);
}

HostCallbackToken::~HostCallbackToken() {
    HostBridge::getInstance()->forget(this);
}

void HostCallbackToken::call(const HostParameters& parameters) const {
    // A copy: the callback may end this registration and with it the token's own function.
    HostCallback callback = callback_;
    callback(parameters);
}
