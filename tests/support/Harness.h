#pragma once
// The headless engine for scene tests: a screen of a chosen size and language, a temporary
// store, the recording audio backend, a fixed 1/60 s step, and input by design coordinates or by
// node name.
//
//   testing_support::Harness h({.screen = {640, 960}, .language = "en"});
//   engine::Runtime::instance().runWithScene(MyScene::scene());
//   h.stepFrames(1);
//   h.tap("btnPlay");
//   EXPECT_EQ(h.playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "headless/HeadlessPlatform.h"
#include "headless/RecordingAudio.h"

namespace testing_support {

struct HarnessOptions {
    engine::Size screen{640, 960};  // pixels
    engine::Size design{320, 480};
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedWidth;
    // False leaves the design resolution to the app's start-up; until it sets one, the visible
    // size is the screen in pixels.
    bool applyDesign = true;
    std::string language = "en";
    float contentScale = 2.0f;
    // Resource roots: the game's Resources/ folder unless replaced.
    std::vector<std::string> roots;
    // Search paths below the roots; empty means "./" only.
    std::vector<std::string> searchPaths;
    // Draw every frame into the software renderer (needed for screenshots).
    bool render = true;
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- time ---
    void stepFrames(int frames);
    void stepSeconds(double seconds);  // rounded up to whole frames

    // --- input, in design units ---
    // Input is queued like the platforms' input: the listeners hear it at the start of the next
    // frame, after a pending scene has entered and before that frame's timers and actions (see
    // "Frame conventions" in docs/engine.md). Starting after frame k:
    //   press/move/release/cancel step nothing: the event is heard in frame k + 1;
    //   tap: 2 frames, began in frame k + 1, ended in frame k + 2 (a scene replaced on release
    //        enters in frame k + 3);
    //   drag: steps + 2 frames, began in k + 1, move i in k + 1 + i, ended in k + steps + 2;
    //   pressBack: 1 frame, pressed and released in frame k + 1.
    void press(engine::Vec2 p);
    void move(engine::Vec2 p);
    void release(engine::Vec2 p);
    void cancel(engine::Vec2 p);
    // Press and release at one point, a frame apart.
    void tap(engine::Vec2 p);
    // Taps the centre of the first node with this name in the running scene; false (and a test
    // failure) when there is none.
    bool tap(const std::string& nodeName);
    // Press, `steps` moves along the line, release.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8);
    void pressBack();

    // --- the running scene ---
    engine::Scene* scene() const;
    engine::Node* find(const std::string& name) const;
    // The centre of a node in design units (world space).
    engine::Vec2 centreOf(const engine::Node* node) const;
    template <typename T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        collect(scene(), [&](engine::Node* n) {
            if (auto* t = dynamic_cast<T*>(n))
                out.push_back(t);
        });
        return out;
    }

    // --- sounds ---
    engine::RecordingAudioBackend& audio() const { return *audio_; }
    // Names of the files played since the last clear, in order.
    std::vector<std::string> playedSounds() const;
    void clearSounds() { audio_->clear(); }

    // --- pictures ---
    // Saves what the screen shows now as PNG; false when rendering is off or saving failed.
    bool saveScreenshot(const std::string& path);
    // The last drawn frame.
    engine::Image readImage() const;

    const std::string& storePath() const { return storePath_; }
    // The headless platform the frames run on: launch an application on it, or send it to the
    // background and back as the real platforms do.
    engine::HeadlessPlatform& platform() const;

  private:
    template <typename F>
    static void collect(engine::Node* node, F&& fn) {
        if (!node)
            return;
        fn(node);
        for (const auto& c : node->getChildren())
            collect(c.get(), fn);
    }
    struct Impl;
    std::unique_ptr<Impl> impl_;
    engine::RecordingAudioBackend* audio_ = nullptr;  // owned by the audio player
    std::string storePath_;
};

}  // namespace testing_support
