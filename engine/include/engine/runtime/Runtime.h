#pragma once
// The running engine: the frame loop, the running scene, screen metrics and the design
// resolution, and the shared scheduler, action manager and event dispatcher.
//
// One frame: switch to a pending scene, deliver queued input, run scheduled updates, step the
// actions, draw. Nothing runs while the loop is stopped. Between frames the platform's loop
// offers its spare time to spareTime() (never inside a frame).
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/SpareTime.h"
#include "engine/scene/Scene.h"

namespace engine {

class Renderer;

enum class ResolutionPolicy {
    // The whole design area, scaled uniformly to fit; bands where the aspect ratios differ.
    ShowAll,
    // The design width maps to the screen width; the visible height follows the aspect ratio.
    FixedWidth,
};

// Input from the platform, in screen pixels with y down (the platform's own convention).
struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Kind kind;
    int id = 0;
    Vec2 pixel;
    KeyCode key = KeyCode::Unknown;
};

class Runtime {
  public:
    static Runtime& instance();

    // --- scenes ---
    // The first scene, or a new one: at the start of the next frame the old scene exits and is
    // released, then the new one enters.
    void runWithScene(const RefPtr<Scene>& scene);
    void replaceScene(const RefPtr<Scene>& scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getPendingScene() const { return pending_.get(); }

    // --- the loop ---
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame of `dt` seconds; does nothing while stopped (queued input waits).
    void frame(float dt);
    std::uint64_t frameCount() const { return frames_; }
    // True from the start of frame() (or draw()) to its end: spare-time work waits meanwhile.
    bool isInsideFrame() const { return insideFrame_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // A request to end the app; the platform's loop ends after the current frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // --- metrics ---
    // Until a design resolution is set, design units are the screen's pixels: the visible size
    // and the window size are the frame size, and start-up code reads the screen from them.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size getDesignResolution() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Design units visible on the screen, and where they start.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The window in design units (the scene's size).
    Size getWinSize() const { return design_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    // Pixels per design unit, and where the design area's lower-left corner sits in pixels
    // from the screen's lower-left corner.
    float pixelsPerUnit() const { return scale_; }
    Vec2 viewportOffset() const { return offset_; }
    Vec2 pixelToDesign(Vec2 pixelYDown) const;
    Vec2 designToPixel(Vec2 design) const;

    // --- input ---
    // Platform input, delivered at the start of the next frame (after a pending scene switch,
    // before the timers): `event.pixel` is in screen pixels.
    void queueInput(const InputEvent& event) { input_.push_back({event, false, {}}); }
    // The same, at a point already in design units (the test harness).
    void queueInputAt(const InputEvent& event, Vec2 design) {
        input_.push_back({event, true, design});
    }
    // Delivers a touch or key at once, in design units: the frame's input step, and tests of
    // listeners that need no frame.
    void deliver(const InputEvent& event, Vec2 design);

    // --- services ---
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }
    SpareTime& spareTime() { return spareTime_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    void setClearColor(Color4B c) { clear_ = c; }

    // Draws the running scene with the current renderer, if any.
    void draw();
    // One step of spare-time work while a scene waits for the frame that enters it: the
    // renderer warms what that frame will draw (Renderer::beginWarm). False when it made
    // nothing (then the same scene is not visited again). Offered to spareTime() under
    // kWarmingWork whenever a scene is set to run.
    bool warmNextFrame();
    static constexpr const char* kWarmingWork = "warm the next frame";
    // Back to a fresh state: scenes exited and dropped, timers, actions and listeners cleared,
    // metrics reset. For tests and shutdown.
    void reset();

  private:
    Runtime() = default;
    void switchScene();
    void recompute();

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    const Scene* warmed_ = nullptr;  // the pending scene whose warming made nothing more
    bool animating_ = true;
    bool endRequested_ = false;
    bool insideFrame_ = false;
    std::uint64_t frames_ = 0;
    double interval_ = 1.0 / 60.0;

    Size frame_{320, 480};
    Size design_{320, 480};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    bool designChosen_ = false;  // setDesignResolution was called since the last reset
    float contentScale_ = 1;
    float scale_ = 1;
    Vec2 offset_;

    struct QueuedInput {
        InputEvent event;
        bool inDesignUnits;
        Vec2 design;
    };
    std::deque<QueuedInput> input_;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    SpareTime spareTime_;
    Renderer* renderer_ = nullptr;
    Color4B clear_{0, 0, 0, 255};
};

}  // namespace engine
