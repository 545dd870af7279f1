#pragma once
// What the shell's flow tests do over a mode: see which screen is on show, open the pause
// dialog with the mode's pause button, press its buttons, confirm the restart.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HowToPlayLayer.h"
#include "NoCoinsLayout.h"
#include "PauseLayer.h"
#include "engine/runtime/Runtime.h"

namespace shell_tests {

// The first child of the running scene: the screen on show (a mode's root, the menu).
inline engine::Node* runningScreen() {
    engine::Scene* scene = engine::Runtime::instance().getRunningScene();
    return scene && scene->getChildrenCount() ? scene->getChildren().front().get() : nullptr;
}

// Taps the mode's pause button and waits for the dialog's opening; the one dialog, or null.
inline PauseLayer* openPause(testing_support::GameHarness& h) {
    EXPECT_TRUE(h.tap("btnPause"));
    h.stepFrames(20);
    auto dialogs = h.findAll<PauseLayer>();
    EXPECT_EQ(dialogs.size(), 1u);
    return dialogs.size() == 1 ? dialogs[0] : nullptr;
}

// Closes the how-to-play page a mode shows on its first entry, when it is open.
inline void closeHowToPlay(testing_support::GameHarness& h) {
    if (h.findAll<HowToPlayLayer>().empty())
        return;
    EXPECT_TRUE(h.tap("btnClose"));
    h.stepFrames(2);
    EXPECT_TRUE(h.findAll<HowToPlayLayer>().empty());
}

inline void press(testing_support::GameHarness& h, PauseLayer* dialog, int tag) {
    h.tap(h.centreOf(dialog->getNodes()->getChildByTag(tag)));
    h.stepFrames(20);
}

// Restart, then Yes in its confirmation; false when the confirmation did not open.
inline bool confirmRestart(testing_support::GameHarness& h, PauseLayer* dialog) {
    press(h, dialog, PauseLayer::kRestartTag);
    auto confirms = h.findAll<NoCoinsLayout>();
    if (confirms.size() != 1)
        return false;
    h.tap(h.centreOf(confirms[0]->getConfirmButton()));
    h.stepFrames(2);
    return true;
}

}  // namespace shell_tests
