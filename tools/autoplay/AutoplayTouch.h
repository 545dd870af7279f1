#pragma once
// Touches as a phone gives them: queued in screen pixels through the engine's input queue, heard
// at the start of the next frame, one frame between press, moves and release.
#include "engine/base/Geometry.h"
#include "engine/runtime/Runtime.h"

namespace engine {
class HeadlessPlatform;
class Node;
}  // namespace engine

class AutoplayTouch {
  public:
    explicit AutoplayTouch(engine::HeadlessPlatform& platform) : platform_(platform) {}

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

  private:
    void queue(engine::InputEvent::Kind kind, engine::Vec2 at);

    engine::HeadlessPlatform& platform_;
    long frames_ = 0;
};
