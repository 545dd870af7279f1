#pragma once
// Touches as a phone gives them: queued in screen pixels through the engine's input queue, heard
// at the start of the next frame, one frame between press, moves and release.
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
}  // namespace engine

// The first node of type T in the running scene (depth first), or null.
template <typename T>
T* findInRunningScene() {
    struct Search {
        static T* below(engine::Node* node) {
            if (!node)
                return nullptr;
            if (auto* t = dynamic_cast<T*>(node))
                return t;
            for (const auto& child : node->getChildren()) {
                if (T* found = below(child.get()))
                    return found;
            }
            return nullptr;
        }
    };
    return Search::below(engine::Runtime::instance().getRunningScene());
}

// The first child of the running scene: the screen on show.
engine::Node* runningScreen();

class AutoplayTouch {
  public:
    // `stepFrame` runs one frame of 1/60 s on the platform.
    explicit AutoplayTouch(std::function<void()> stepFrame) : stepFrame_(std::move(stepFrame)) {}

    // Points in design units (world space).
    void press(engine::Vec2 at);
    void moveTo(engine::Vec2 at);
    void release(engine::Vec2 at);
    void tap(engine::Vec2 at);
    // The centre of a node's box, in world space.
    static engine::Vec2 centreOf(const engine::Node* node);
    void tap(const engine::Node* node) { tap(centreOf(node)); }
    // Frames stepped by the touches so far.
    long frames() const { return frames_; }
    void step(int frames = 1);
    // Called after every frame the touches step, with the frames stepped so far.
    void setAfterFrame(std::function<void(long frames)> afterFrame) {
        afterFrame_ = std::move(afterFrame);
    }

  private:
    void queue(engine::InputEvent::Kind kind, engine::Vec2 at);

    std::function<void()> stepFrame_;
    long frames_ = 0;
    std::function<void(long)> afterFrame_;
};
