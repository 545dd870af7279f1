#pragma once
// The core's channel to the host: named messages with an optional dictionary of string
// parameters, named callbacks in named groups, and the share results the host reports.
//
// A callback registration names its target node, and is tied to it: the bridge hangs a small
// invisible token node below the target, and the registration lives exactly as long as that
// token. When the target is destroyed (its scene replaced), the token goes with it and the
// registration is gone before anything could call it; removing the group removes the token.
// So a host callback can never reach a scene that no longer exists.
//
// Main thread only, like the rest of the core: hosts deliver callbacks and entry points there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "services/Singleton.h"

namespace engine {
class Node;
}
class HostCallbackToken;
class ShareCallback;

using HostCallback = std::function<void(const HostParameters& parameters)>;

class HostBridge : public Singleton<HostBridge> {
  public:
    // HostBridge::getInstance(): made on first use, never destroyed (tokens may go away at
    // exit). Back to the quiet host with no registrations (tests, through resetGameSingletons);
    // tokens still in a tree stay inert.
    void resetState();

    // Takes the host; null installs the quiet default host (messages go nowhere, every
    // question answers false).
    void setHost(std::unique_ptr<Host> host);
    Host& host() { return *host_; }

    void sendMessage(const std::string& name);
    void sendMessage(const std::string& name, const HostParameters& parameters);

    // Registers `callback` under `name` in `group`, for as long as `target` lives (see the top
    // of this file). A second registration of one group and name replaces the first. A null
    // target or an empty callback registers nothing.
    void addCallback(const std::string& group, const std::string& name, engine::Node* target,
                     HostCallback callback);
    // Ends every registration of `group`.
    void removeCallbacks(const std::string& group);
    // From the host: calls every live registration of `name`, in the order they were made. A
    // callback may remove its own group (the rewarded-video one does) or others.
    void deliverCallback(const std::string& name, const HostParameters& parameters);
    // Live registrations of `name` in any group; for tests and logs.
    int callbackCount(const std::string& name) const;

    // Share results; `callback` is not owned and must be removed before it goes away.
    void addShareCallback(ShareCallback* callback);
    void removeShareCallback(ShareCallback* callback);
    void deliverShareResult(int code, const std::string& text);

    bool isNotch() { return host_->isNotch(); }

    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

  private:
    friend class HostCallbackToken;
    friend class Singleton<HostBridge>;

    HostBridge();
    // Called by a token's destructor.
    void forget(const HostCallbackToken* token);
    bool isRegistered(const HostCallbackToken* token) const;

    std::unique_ptr<Host> host_;  // never null
    // In the order of registration. Not owned: each token belongs to its target's tree and
    // takes itself out of this list when it is destroyed.
    std::vector<HostCallbackToken*> registrations_;
    std::vector<ShareCallback*> shareCallbacks_;  // not owned
};
