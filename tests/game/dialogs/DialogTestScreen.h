#pragma once
// What the dialog tests stand on: the game harness for a language, and an opener screen that is the
// dialogs' parent and delegate, with a button of its own and a board listener at fixed priority 1
// beneath them.
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Scene.h"
#include "screens/AlertDialogDelegate.h"
#include "screens/DialogDelegate.h"

namespace dialog_tests {

// The game harness with pictures on, for a language; `extraRoots` are searched before the
// game's Resources/.
inline std::unique_ptr<testing_support::GameHarness> startEngine(
    const std::string& language, std::vector<std::string> extraRoots = {}) {
    return std::make_unique<testing_support::GameHarness>(testing_support::GameHarnessOptions{
        .language = language, .render = true, .extraRoots = std::move(extraRoots)});
}

class OpenerScreen : public engine::Layer, public DialogDelegate, public AlertDialogDelegate {
  public:
    OpenerScreen() {
        button_ = engine::PushButton::create("screen button");
        button_->setPreferredSize({120, 40});
        button_->setPosition(160, 60);
        button_->setTouchUpInsideCallback(
            [this](engine::Node*, engine::ControlEvent) { ++screenButtonPresses; });
        addChild(button_);
        board_ = engine::TouchListener::create();
        board_->onBegan = [this](engine::Touch&) {
            ++boardTouches;
            return true;
        };
        engine::Runtime::instance().events().addTouchListener(board_.get(), 1);
    }
    ~OpenerScreen() override { engine::Runtime::instance().events().removeListener(board_.get()); }

    void onDialogButtonClicked(int index) override { answers.push_back(index); }
    void onAlertButtonClicked(int index) override { alertAnswers.push_back(index); }

    engine::PushButton* screenButton() const { return button_.get(); }

    std::vector<int> answers;
    std::vector<int> alertAnswers;
    int boardTouches = 0;
    int screenButtonPresses = 0;

  private:
    engine::RefPtr<engine::PushButton> button_;
    engine::RefPtr<engine::TouchListener> board_;
};

// A running scene holding one opener screen; returns the screen.
inline OpenerScreen* runOpener(testing_support::Harness& harness) {
    auto scene = engine::Scene::create();
    auto screen = engine::makeRef<OpenerScreen>();
    scene->addChild(screen);
    engine::Runtime::instance().runWithScene(scene);
    harness.stepFrames(1);
    return screen.get();
}

}  // namespace dialog_tests
