#pragma once
// Actions that change one property of their node over a duration (seconds), plus the plain
// wait. Each reads its start value from the node when it starts, so a clone that runs later (in
// a sequence or a repeat) starts from wherever the node is then. At their end they set the exact
// target value.
#include <cstdint>

#include "engine/action/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves to a position in the parent's space.
class MoveTo : public TimedAction {
  public:
    static RefPtr<MoveTo> create(double duration, Vec2 position);
    MoveTo(double duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    RefPtr<TimedAction> clone() const override;

  private:
    Vec2 start_;
    Vec2 end_;
};

// Moves by an offset. Moves made by others while it runs (another MoveBy in a Spawn, a
// setPosition) add up with this one instead of being overwritten.
class MoveBy : public TimedAction {
  public:
    static RefPtr<MoveBy> create(double duration, Vec2 offset);
    MoveBy(double duration, Vec2 offset);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    RefPtr<TimedAction> clone() const override;

  private:
    Vec2 offset_;
    Vec2 start_;
    Vec2 lastSet_;  // the position this action set last; a difference is someone else's move
};

// Scales to a factor, uniform or per axis.
class ScaleTo : public TimedAction {
  public:
    static RefPtr<ScaleTo> create(double duration, float scale);
    static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);
    ScaleTo(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    RefPtr<TimedAction> clone() const override;

  protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

// Multiplies the scale at start by a factor, uniform or per axis.
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(double duration, float factor);
    static RefPtr<ScaleBy> create(double duration, float factorX, float factorY);
    ScaleBy(double duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    RefPtr<TimedAction> clone() const override;

  private:
    float factorX_, factorY_;
};

// Turns to an angle (degrees, clockwise) the short way round; ends on exactly `degrees`.
class RotateTo : public TimedAction {
  public:
    static RefPtr<RotateTo> create(double duration, float degrees);
    RotateTo(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    RefPtr<TimedAction> clone() const override;

  private:
    float end_;
    float start_ = 0;
    float delta_ = 0;
};

// Turns by an angle (degrees, clockwise; more than 360 turns more than once).
class RotateBy : public TimedAction {
  public:
    static RefPtr<RotateBy> create(double duration, float degrees);
    RotateBy(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    RefPtr<TimedAction> clone() const override;

  private:
    float delta_;
    float start_ = 0;
};

// Changes the node's own opacity (0..255) from its value at start.
class FadeTo : public TimedAction {
  public:
    static RefPtr<FadeTo> create(double duration, std::uint8_t opacity);
    FadeTo(double duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    RefPtr<TimedAction> clone() const override;

  private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

// To 255 from the current opacity (set it to 0 first for a fade from nothing).
class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(double duration) { return makeRef<FadeIn>(duration); }
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

// To 0 from the current opacity.
class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(double duration) { return makeRef<FadeOut>(duration); }
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

// `times` blinks within the duration: each blink is a hidden half followed by a shown half.
// When it ends or is stopped, the node's visibility from the start is restored.
class Blink : public TimedAction {
  public:
    static RefPtr<Blink> create(double duration, int times);
    Blink(double duration, int times);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    void stop() override;
    RefPtr<TimedAction> clone() const override;

  private:
    int times_;
    bool originalVisible_ = true;
};

// Waits; changes nothing.
class Wait : public TimedAction {
  public:
    static RefPtr<Wait> create(double duration) { return makeRef<Wait>(duration); }
    explicit Wait(double duration) : TimedAction(duration) {}
    void update(double) override {}
    RefPtr<TimedAction> clone() const override { return create(getDuration()); }
};

}  // namespace engine
