#pragma once
// Hears the result of a share that the host reports through its onShareComplete entry point.
// Register with HostBridge::addShareCallback and remove before going away.
#include <string>

class ShareCallback {
  public:
    virtual void onUmShared(int code, const std::string& text) = 0;

  protected:
    ~ShareCallback() = default;
};
