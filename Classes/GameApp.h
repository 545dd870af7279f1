#pragma once
// The game's application object: the platform calls it when the engine has launched, when the
// app goes to the background and when it comes back. One exists per process (the platform's
// start-up entry makes it).

#include "engine/base/Geometry.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"

class GameApp : public engine::Application {
  public:
    // Screens taller than this (height / width) may have a notch to fit around.
    static constexpr double kAspectThreshold = 1.8;
    static constexpr float kDesignWidth = 320;
    static constexpr float kDesignHeight = 480;
    // Design units given up at the top of a notched screen.
    static constexpr float kNotchMargin = 54;
    static constexpr float kContentScale = 2.0f;
    static constexpr float kFrameInterval = 1.0f / 60.0f;  // seconds

    struct Fit {
        engine::Size design;
        engine::ResolutionPolicy policy;
        bool operator==(const Fit&) const = default;
    };
    // The design resolution for a screen of `pixels`; `hasNotch` is asked only for screens
    // taller than kAspectThreshold.
    template <typename NotchQuery>
    static Fit fitScreen(engine::Size pixels, NotchQuery hasNotch) {
        const float ratio = pixels.height / pixels.width;
        if (static_cast<double>(ratio) > kAspectThreshold && hasNotch())
            return {{kDesignWidth, ratio * kDesignWidth - kNotchMargin},
                    engine::ResolutionPolicy::ShowAll};
        return {{kDesignWidth, kDesignHeight}, engine::ResolutionPolicy::FixedWidth};
    }

    // Fits the drawing area, sets the search paths and the lookup dictionary for the device's
    // language, the content scale and frame interval, and runs the main menu.
    bool onLaunched() override;
    // Stops the drawing loop and tells the mode on the screen, when the running scene's first
    // child is one (ModeScreen::onEnterBackground: the classic mode saves its run); nothing
    // else.
    void onEnterBackground() override;
    // Restarts the drawing loop.
    void onEnterForeground() override;
};
