#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class Scene;

class EventDispatcher {
  public:
    // Served in drawing order of `node` (topmost first) while the node is in the running
    // scene. The registration ends when the node is destroyed or removeListener is called.
    void addTouchListener(TouchListener* listener, Node* node);
    // Served at a fixed priority (not 0): below 0 before the node-tree listeners, above after.
    void addTouchListener(TouchListener* listener, int fixedPriority);
    void addKeyListener(KeyListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, int fixedPriority);
    void removeListener(const Ref* listener);
    // Called by a node's destructor.
    void removeListenersForNode(const Node* node);
    void removeAll();

    // Delivery, from the frame loop. `scene` is the running scene (may be null).
    void touchBegan(Scene* scene, int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(Scene* scene, KeyCode key);
    void keyReleased(Scene* scene, KeyCode key);

    std::size_t listenerCount() const { return touch_.size() + keys_.size(); }

  private:
    struct TouchEntry {
        RefPtr<TouchListener> listener;
        Node* node;  // not owned; null for fixed priority
        int priority;
        std::uint64_t order;
    };
    struct KeyEntry {
        RefPtr<KeyListener> listener;
        Node* node;
        int priority;
        std::uint64_t order;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    std::vector<RefPtr<TouchListener>> orderedTouchListeners(Scene* scene) const;
    std::vector<RefPtr<KeyListener>> orderedKeyListeners(Scene* scene) const;
    bool isRegistered(const TouchListener* l) const;
    bool isRegistered(const KeyListener* l) const;
    void finishTouch(int id, Vec2 location, bool cancelled);

    std::vector<TouchEntry> touch_;
    std::vector<KeyEntry> keys_;
    std::map<int, ActiveTouch> active_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
