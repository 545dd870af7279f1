#pragma once
// One host callback registration, held as an invisible child of its target node, so that the
// registration ends when the target does (see HostBridge.h). It owns the callback; the bridge
// only lists it.
#include <string>

#include "engine/scene/Node.h"
#include "host/HostBridge.h"

class HostCallbackToken : public engine::Node {
  public:
    HostCallbackToken(std::string group, std::string name, HostCallback callback);
    ~HostCallbackToken() override;
    const char* kindName() const override { return "hostCallback"; }

    const std::string& group() const { return group_; }
    const std::string& callbackName() const { return name_; }
    void call(const HostParameters& parameters) const;

  private:
    std::string group_;
    std::string name_;
    HostCallback callback_;
};
