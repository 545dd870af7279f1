/*
 * Builds the list of named screen states, each a function that brings a fresh game harness to one
 * screen or dialog. A state first writes the saved data its screen needs, then runs the scene and
 * steps time, and after that opens dialogs by taps or by direct calls on the running screen. The
 * small helpers for the three modes and the pause dialog are shared, so a state that wants other
 * values sets them after calling the helper, which would overwrite them. The list is built once
 * and holds no game state of its own.
 */
#include "ScreenStates.h"

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "Game5/Game5Data.h"
#include "Game5/PlayScene.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
#include "MainScene.h"
#include "PauseLayer.h"
#include "engine/runtime/Runtime.h"
#include "services/GameData.h"

namespace screen_check {
namespace {

using testing_support::GameHarness;

// Looks only at the direct children of the running scene and gives the first of kind T, or null.
// The states use the result at once, so the mode's scene must have been run before.
template <typename T>
T* screenOf() {
    engine::Scene* scene = engine::Runtime::instance().getRunningScene();
    if (!scene)
        return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child.get()))
            return t;
    }
    return nullptr;
}

// Stepping after the scene starts gives its opening animations time to finish before anything is
// tapped or measured.
void run(GameHarness& h, engine::RefPtr<engine::Scene> scene, double seconds) {
    engine::Runtime::instance().runWithScene(scene);
    h.stepSeconds(seconds);
}

// The modes with their first-entry help pages already seen.
void classic(GameHarness& h) {
    // Written before the scene is built, so that the help page does not open over the game.
    HowToPlayLayer::setShown(HowToPlayLayer::Page::Classic, true);
    GameData::getInstance()->setCoins(30);
    run(h, GameScene::scene(false), 3.5);  // past the stage splash
}
void lines(GameHarness& h) {
    Game5Data::getInstance()->setIsFirstPlay(false);
    Game5Data::getInstance()->setHighScore(340);
    run(h, PlayScene::scene(true), 1.0);
}
void block(GameHarness& h) {
    HowToPlayLayer::setShown(HowToPlayLayer::Page::Block, true);
    Block1010GameData::getInstance()->setHighScore(1250);
    run(h, Game1010Layer::scene(), 1.0);
}

// Needs a running mode screen with a node named btnPause. The half second lets the dialog come to
// rest.
void pause(GameHarness& h) {
    h.tap("btnPause");
    h.stepSeconds(0.5);
}
// Goes through the pause dialog, as a player would. The restart button is looked up by its tag,
// and the tap lands on its centre.
void restartQuestion(GameHarness& h) {
    pause(h);
    for (PauseLayer* p : h.findAll<PauseLayer>())
        h.tap(h.centreOf(p->getNodes()->getChildByTag(PauseLayer::kRestartTag)));
    h.stepSeconds(0.5);
}

std::vector<ScreenState> makeStates() {
    std::vector<ScreenState> states;
    states.push_back({"menu", [](GameHarness& h) {
                          // Bests in every mode and a saved lines game: every note shows.
                          GameData::getInstance()->setHighScore(128400);
                          Block1010GameData::getInstance()->setHighScore(1250);
                          Game5Data::getInstance()->setHighScore(340);
                          Game5Data::getInstance()->setBoardStr("1,2,3");
                          run(h, MainScene::scene(), 1.0);
                      }});
    // The quit question is reached with the back key from the resting menu.
    states.push_back({"menu-quit", [](GameHarness& h) {
                          run(h, MainScene::scene(), 1.0);
                          h.pressBack();
                          h.stepSeconds(0.5);
                      }});
    states.push_back({"classic", classic});
    // Skips classic(), which would mark the help page as seen; the fresh harness still has it
    // unseen.
    states.push_back(
        {"classic-howto", [](GameHarness& h) { run(h, GameScene::scene(false), 1.0); }});
    states.push_back({"classic-pause", [](GameHarness& h) {
                          classic(h);
                          pause(h);
                      }});
    states.push_back({"classic-restart", [](GameHarness& h) {
                          classic(h);
                          restartQuestion(h);
                      }});
    states.push_back({"classic-nocoins", [](GameHarness& h) {
                          classic(h);
                          // Lowered only now, because classic() has just set 30 coins.
                          GameData::getInstance()->setCoins(3);
                          screenOf<GameScene>()->showNoCoinsDialog();
                          h.stepSeconds(0.5);
                      }});
    states.push_back({"classic-video-offer", [](GameHarness& h) {
                          classic(h);
                          GameData::getInstance()->setCoins(3);
                          // The ad is made ready before the dialog opens. This one step sets the
                          // state apart from classic-nocoins.
                          h.host().setRewardedAdReady(true);
                          screenOf<GameScene>()->showNoCoinsDialog();
                          h.stepSeconds(0.5);
                      }});
    states.push_back({"classic-continue", [](GameHarness& h) {
                          classic(h);
                          // As with the video offer, the ad is ready before the dialog is shown.
                          h.host().setRewardedAdReady(true);
                          screenOf<GameScene>()->showFailDialog();
                          h.stepSeconds(1.5);
                      }});
    states.push_back({"lines", lines});
    states.push_back({"lines-help", [](GameHarness& h) {
                          // Runs the scene directly, since lines() would clear the first-play flag
                          // again.
                          Game5Data::getInstance()->setIsFirstPlay(true);
                          run(h, PlayScene::scene(true), 1.0);
                      }});
    states.push_back({"lines-pause", [](GameHarness& h) {
                          lines(h);
                          pause(h);
                      }});
    states.push_back({"lines-restart", [](GameHarness& h) {
                          lines(h);
                          restartQuestion(h);
                      }});
    states.push_back({"lines-gameover", [](GameHarness& h) {
                          lines(h);
                          // Score and best are both set to 420 after lines(), which had stored a
                          // best of 340: this game over shows a score that equals the best.
                          Game5Data::getInstance()->setScore(420);
                          Game5Data::getInstance()->setHighScore(420);
                          screenOf<PlayScene>()->fail();
                          h.stepSeconds(1.0);
                      }});
    states.push_back({"lines-fail", [](GameHarness& h) {
                          lines(h);
                          screenOf<PlayScene>()->fail();
                          // Steps for 4 seconds where lines-gameover steps for 1, so the screen is
                          // seen at a later moment after the fail.
                          h.stepSeconds(4.0);
                      }});
    states.push_back({"block", block});
    states.push_back({"block-howto", [](GameHarness& h) { run(h, Game1010Layer::scene(), 1.0); }});
    states.push_back({"block-dragging", [](GameHarness& h) {
                          // The middle piece held over the grid: the drop preview shows.
                          block(h);
                          Game1010Layer* layer = screenOf<Game1010Layer>();
                          // Takes the second child of the tray. With fewer than two children the
                          // state stays the plain block screen.
                          engine::Node* piece = layer->getTray()->getChildren().size() > 1
                                                    ? layer->getTray()->getChildren()[1].get()
                                                    : nullptr;
                          if (!piece)
                              return;
                          const engine::Vec2 from = h.centreOf(piece);
                          // The press is never released, so the piece is still held when the state
                          // is looked at. The frame between press and move lets the game take up
                          // the piece before it travels.
                          h.press(from);
                          h.stepFrames(1);
                          h.move(h.centreOf(layer->getGrid()) + engine::Vec2{0, -60});
                          h.stepFrames(2);
                      }});
    states.push_back({"block-pause", [](GameHarness& h) {
                          block(h);
                          pause(h);
                      }});
    states.push_back({"block-gameover", [](GameHarness& h) {
                          // Saved before block() builds the scene, unlike the lines score, which
                          // is set on a screen already running.
                          Block1010GameData::getInstance()->setSavedScore(980);
                          block(h);
                          screenOf<Game1010Layer>()->popupFail();
                          h.stepSeconds(1.0);
                      }});
    states.push_back({"block-fail", [](GameHarness& h) {
                          block(h);
                          screenOf<Game1010Layer>()->popupFail();
                          h.stepSeconds(4.0);
                      }});
    return states;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. A state
// may be reached many times, as each call is given its own harness.
const std::vector<ScreenState>& allStates() {
    static const std::vector<ScreenState> states = makeStates();
    return states;
}

}  // namespace screen_check
