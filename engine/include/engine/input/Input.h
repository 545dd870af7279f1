#pragma once
// Touches and keys, and the listeners that receive them.
//
// Touch order: fixed-priority listeners below 0 (ascending), then node-tree listeners, topmost
// drawn node first (only while their node is in the running scene), then fixed priorities above
// 0 in ascending order. A listener that claims a touch (began returns true) gets its moves and
// its end or cancel; a swallowing claimer hides the touch from every later listener.
#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// One finger (or the mouse). Locations are in design units, y up.
class Touch {
  public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), start_(location), previous_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getPreviousLocation() const { return previous_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

  private:
    int id_;
    Vec2 location_;
    Vec2 start_;
    Vec2 previous_;
};

// Handlers are optional; a listener without onBegan claims nothing.
class TouchListener : public Ref {
  public:
    static RefPtr<TouchListener> create() { return makeRef<TouchListener>(); }
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  private:
    bool swallow_ = false;
    bool enabled_ = true;
};

enum class KeyCode : std::int32_t {
    Unknown = 0,
    Back,  // Android back; Escape on the desktop
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
};

class KeyListener : public Ref {
  public:
    static RefPtr<KeyListener> create() { return makeRef<KeyListener>(); }
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace engine
