#pragma once
// The one pause dialog of every mode. A mode's pause button makes it with getLayer() and adds
// it to the mode's root at z-order 100; the dialog knows that parent only as a ModeScreen. It
// offers resume, restart after a confirmation (the mode starts over as it likes), the main menu
// (with an interstitial advertisement at most every three minutes), the music and sound switches
// and, over a mode that uses the tap setting (the classic mode), the single or double tap switch.
//
// Layout "PauseLayer.ccbi": root of class "PauseLayer" binding "nodes" (any node; its children
// are the six push buttons, tags 0 to 5, on the selector "onButtonClicked"), "loadingAd" (a
// colour layer, hidden at first) and "txtAd" (a label on it).

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Preparation.h"
#include "engine/scene/Label.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Scene.h"
#include "screens/BaseLayer.h"
#include "screens/DialogDelegate.h"
#include "screens/Screen.h"

class PauseLayer : public BaseLayer, public Screen<PauseLayer>, public DialogDelegate {
  public:
    static constexpr const char* kClassName = "PauseLayer";
    static constexpr const char* kLayoutFile = "PauseLayer.ccbi";
    static constexpr const char* kSource = "Classes/PauseLayer";

    static constexpr int kResumeTag = 0;
    static constexpr int kMusicTag = 1;
    static constexpr int kSoundTag = 2;
    static constexpr int kTapTag = 3;
    static constexpr int kRestartTag = 4;
    static constexpr int kMainMenuTag = 5;
    // Seconds that must pass after an interstitial before the main-menu button shows another.
    static constexpr int kAdIntervalSeconds = 180;
    // The main-menu button's steps with an advertisement: show it after the first wait, change
    // to the menu after the second (seconds).
    static constexpr float kAdLeadSeconds = 0.5f;
    static constexpr float kAdTailSeconds = 0.1f;
    static constexpr int kConfirmZ = 100;
    // The title on the panel's band, a label of the layout holding a text key.
    static constexpr const char* kTitleName = "lbTitle";

    // getLayer(), from Screen: a new dialog read from its layout, not yet shown.

    static const ScreenTable<PauseLayer>& screenTable();

    // The selector "onButtonClicked", by the sender's tag.
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);
    // Titles of the three switches from the settings: each shows its switch's current state.
    void updateToggleButtons();
    // Asks the host to show an interstitial.
    void showAd();
    // Replaces the running scene with a new main menu.
    void showMainScene();
    // The restart confirmation's answer: confirm has the parent's mode start over; over a parent
    // that is no mode, nothing.
    void onDialogButtonClicked(int index) override;

    // The tap switch is shown only over a mode that uses the tap setting.
    void onEnter() override;

    engine::Node* getNodes() const { return nodes_.get(); }
    engine::ColorLayer* getLoadingAd() const { return loadingAd_.get(); }
    engine::Label* getAdText() const { return txtAd_.get(); }

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;
    void answerBack() override;

  private:
    engine::PushButton* buttonWithTag(int tag) const;
    void setSwitchTitle(int tag, bool on, const char* onKey, const char* offKey);
    void goToMainMenu();
    // Without the tap switch, moves the other rows of buttons so its row leaves no gap.
    void closeUpTapRow(float tapRowY);

    engine::RefPtr<engine::Node> nodes_;
    engine::RefPtr<engine::ColorLayer> loadingAd_;
    engine::RefPtr<engine::Label> txtAd_;
    // The menu, read ahead while the way to it waits for an advertisement.
    engine::Preparation::Request menuAhead_;
    bool rowsClosedUp_ = false;  // entering again moves nothing twice
};

// The layout reader's loader of the class "PauseLayer": it only makes new dialogs.
class PauseLayerLoader : public engine::NodeLoader {
  public:
    engine::RefPtr<engine::Node> createNode() override { return engine::makeRef<PauseLayer>(); }
};
