#pragma once
// What the dialog tests stand on: the headless engine with the shipped resources searched as
// start-up searches them for a language, and an opener screen that is the dialogs' parent and
// delegate, with a button of its own and a board listener at fixed priority 1 beneath them.
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Scene.h"
#include "screens/AlertDialogDelegate.h"
#include "screens/DialogDelegate.h"
#include "services/LocalizedString.h"

namespace dialog_tests {

// The search paths of start-up for the languages the tests use.
inline std::vector<std::string> searchPathsFor(const std::string& language) {
    if (language == "ar") {
        return {"share/Localized_other_font", "share/Localized_ar", "share/Localized_en", "rtl",
                "./"};
    }
    return {"share/Localized_other_font", "share/Localized_en", "./"};
}

inline std::unique_ptr<testing_support::Harness> startEngine(
    const std::string& language, std::vector<std::string> extraRoots = {}) {
    PurgeLocalizedStringCache();
    testing_support::HarnessOptions options{.language = language,
                                            .searchPaths = searchPathsFor(language)};
    if (!extraRoots.empty()) {
        options.roots = std::move(extraRoots);
        options.roots.push_back(PROJECT_RESOURCES_DIR);
    }
    auto harness = std::make_unique<testing_support::Harness>(std::move(options));
    engine::Resources::instance().loadLookupDictionary("fileLookup.plist");
    return harness;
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
