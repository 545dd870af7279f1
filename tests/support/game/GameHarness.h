#pragma once
// The harness of every game test: the headless engine (tests/support/Harness.h) with the game's
// own resource search paths and lookup dictionary for a language, the recording host installed,
// and every game singleton and cache (observers, host callbacks, the text table, the music id)
// reset before and after the test, over a fresh temporary store. Drawing is off unless the test
// asks for pictures.
//
//   GameHarness h({.language = "ar"});
//   engine::Runtime::instance().runWithScene(MyScreen::scene());
//   h.stepFrames(1);
//   h.tap("btnPlay");
//   EXPECT_EQ(h.labelText("lblScore"), "120");
//   EXPECT_EQ(h.host().messageNames(), std::vector<std::string>{"showScreenAd"});
#include <string>
#include <vector>

#include "Harness.h"
#include "RecordingHost.h"

namespace testing_support {

struct GameHarnessOptions {
    engine::Size screen{640, 960};  // pixels
    engine::Size design{320, 480};
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedWidth;
    // False leaves the design resolution to the app's start-up (HarnessOptions::applyDesign).
    bool applyDesign = true;
    std::string language = "en";
    bool render = false;  // true for screenshots and pixel probes
    // Folders searched before the game's Resources/ (test fixtures that replace a game file).
    std::vector<std::string> extraRoots;
    // False: only extraRoots are searched (fixtures standing in for the game's files).
    bool gameResources = true;
    // Replaces the game's search paths for `language` (fixture layouts of their own).
    std::vector<std::string> searchPaths;
};

namespace detail {
// Resets the game's singletons when made and again when destroyed; a base of GameHarness
// before the engine harness, so the second reset comes after the scenes are gone.
struct FreshGameState {
    FreshGameState();
    ~FreshGameState();
};
}  // namespace detail

class GameHarness : private detail::FreshGameState, public Harness {
  public:
    explicit GameHarness(GameHarnessOptions options = {});

    RecordingHost& host() const { return *host_; }

    // The text of the label named `nodeName` in the running scene; "" and a test failure when
    // there is no such node or it is not a label.
    std::string labelText(const std::string& nodeName) const;

    // The app leaves for the background and comes back through the platform, as on a phone or
    // when the desktop window is minimised: the application launched with launch() hears it.
    bool launch(engine::Application& app);
    void enterBackground();
    void enterForeground();

  private:
    RecordingHost* host_ = nullptr;  // owned by HostBridge
};

}  // namespace testing_support
