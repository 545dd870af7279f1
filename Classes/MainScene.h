#pragma once
// The main menu, the first screen and the hub: three mode buttons (tags 0 classic, 1 block,
// 2 lines), three menu items for the host (tags 1 feedback, 2 more games, 3 rate), the Back key
// asking whether to quit, a particle effect and the looping music behind it.
//
// Layout "MainScene.ccbi": root of class "MainScene" binding the labels "lbFeedback", "lbMore"
// and "lbRate", the menu "menu" (its items on the selector "onMenuClicked") and the layer
// "rootLayer" (its push buttons on "onButtonClicked", titled with text keys).

#include "NoCoinsLayout.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Preparation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Scene.h"
#include "screens/DialogDelegate.h"
#include "screens/Screen.h"
#include "services/GameDataChangeNotify.h"

class MainScene : public engine::Layer,
                  public Screen<MainScene>,
                  public DialogDelegate,
                  public GameDataChangeNotify {
  public:
    static constexpr const char* kClassName = "MainScene";
    static constexpr const char* kLayoutFile = "MainScene.ccbi";
    static constexpr const char* kSource = "Classes/MainScene";

    static constexpr int kClassicTag = 0;
    static constexpr int kBlockTag = 1;
    static constexpr int kLinesTag = 2;
    static constexpr int kFeedbackTag = 1;
    static constexpr int kMoreGamesTag = 2;
    static constexpr int kRateTag = 3;
    // The band kept black at the bottom of the screen, over everything (design units).
    static constexpr float kBandWidth = 320;
    static constexpr float kBandHeight = 55;
    static constexpr int kBandZ = 1000;
    static constexpr int kParticlesZ = 1;
    static constexpr int kDialogZ = 100;
    // Names of the nodes the menu adds itself, for tests and tools.
    static constexpr const char* kBandName = "bottomBand";
    static constexpr const char* kParticlesName = "bgStars";
    // The screen title, a label of the layout holding a text key.
    static constexpr const char* kTitleName = "lbTitle";
    // Room for the texts, in their parent's units: the title across the screen less its
    // margins, a menu label inside its item's face.
    static constexpr float kTitleWidth = 296;
    static constexpr float kMenuLabelWidth = 124;

    // A new scene holding a new menu read from its layout.
    static engine::RefPtr<engine::Scene> scene();

    static const ScreenTable<MainScene>& screenTable();

    MainScene();
    ~MainScene() override;

    // The selector "onMenuClicked": the host's feedback, exchange-ad and rating requests.
    void onMenuClicked(engine::MenuItem* item);
    // The selector "onButtonClicked": the mode buttons.
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);
    // The quit dialog's answer: confirm ends the app.
    void onDialogButtonClicked(int index) override;
    // The classic record award (reason 2) is announced with an alert.
    void onCoinsChanged(int delta, int reason) override;

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;
    // Lets go of what was read ahead: the next scene holds what it uses.
    void onExit() override;

  private:
    void onKeyReleased(engine::KeyCode key);
    void startMode(int tag);

    engine::RefPtr<engine::Label> lbFeedback_;
    engine::RefPtr<engine::Label> lbMore_;
    engine::RefPtr<engine::Label> lbRate_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::Layer> rootLayer_;
    engine::RefPtr<engine::KeyListener> keys_;
    // The open quit dialog, if any; Back closes it instead of opening another.
    engine::RefPtr<NoCoinsLayout> quitDialog_;
    // The three modes' screens, read ahead while the menu shows.
    engine::Preparation::Request nextScreens_;
};
