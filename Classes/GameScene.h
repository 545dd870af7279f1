#pragma once
// The classic mode's screen: a 10 x 10 board of stars in five colours (the rules without nodes
// are ClassicBoard), the tap pipeline, the stages with their targets, bonus and end show, the
// props bought with coins, the run saved and resumed, and the continue offer after a failed
// stage.
//
// Layout "GameScene.ccbi": root of class "GameScene" binding the members of screenTable(), the
// buttons on "onButtonClicked" (tags: 0 pause, 1 and 5 coin offer, 2 bomb, 3 colour change,
// 4 refresh, 10 new game, 11 continue for 15 coins, 12 continue for a video), the colour picker's
// items on "onPropItemClicked" (tags 0 .. 4 the colours, 9 cancel), and the sequences
// "FinisStage", "Win", "NewStage", "GameOver" and "ShowContinue".
//
// Split over three sources: GameScene.cpp (the screen, the board and taps), GameSceneStages.cpp
// (stages, the end show, saving and the continue offer) and GameSceneProps.cpp (props and coins).
#include <span>
#include <string>
#include <vector>

#include "classic/BoardString.h"
#include "classic/ClassicBoard.h"
#include "engine/input/Input.h"
#include "engine/layout/Preparation.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/DialogDelegate.h"
#include "screens/ModeScreen.h"
#include "screens/Screen.h"
#include "services/GameDataChangeNotify.h"

class GameScene : public engine::Layer,
                  public Screen<GameScene>,
                  public engine::SequenceDelegate,
                  public DialogDelegate,
                  public ModeScreen,
                  public GameDataChangeNotify,
                  public BoardPictures {
  public:
    static constexpr const char* kClassName = "GameScene";
    static constexpr const char* kLayoutFile = "GameScene.ccbi";
    static constexpr const char* kSource = "Classes/GameScene";
    static constexpr int kCoinsPerProp = 5;
    static constexpr int kCoinsPerContinue = 15;
    static constexpr int kCoinsPerVideo = 10;
    static constexpr int kRecordAward = 50;
    static constexpr int kRecordAlertTag = 1001;
    // The host callback of every rewarded video, in its group.
    static constexpr const char* kRewardGroup = "RewardedVideoAd";
    static constexpr const char* kRewardCallback = "onAdVideoRewarded";

    // A new scene holding the classic screen read from its layout. `resume`: continue the saved
    // run (the menu and both continues); false starts a new run (the pause dialog's restart).
    static engine::RefPtr<engine::Scene> scene(bool resume);
    // The continue offer's line with the stage's target and the score reached.
    static constexpr const char* kContinueTargetName = "lbContinueTarget";
    static const ScreenTable<GameScene>& screenTable();

    GameScene();
    ~GameScene() override;

    void setIsResume(bool resume) { isResume_ = resume; }

    void onEnter() override;
    void onExit() override;

    // --- ModeScreen ---
    // A new run in a new scene: the saved one is not resumed.
    void restartFromPause() override;
    bool usesTapSetting() const override { return true; }
    // The run is saved (save()).
    void onEnterBackground() override { save(); }

    // --- the board (GameScene.cpp) ---
    void setupBoard();
    // The per-frame step; the elapsed time is not used, all motion is counted in frames.
    void onUpdate(float seconds);
    // The tap pipeline, `location` in design units of the screen.
    void processClick(engine::Vec2 location);
    int markConnectedGems(int col, int row);
    void resetAllStarSprite();
    bool removeConnectedGems(int col, int row);
    bool findMove() { return board_.findMove(); }
    std::vector<int>& findConnectedGems(std::vector<int>& list, int col, int row) const {
        return board_.findConnectedGems(list, col, row);
    }
    // The value at `index` of one of the board's integer arrays; -1 outside it.
    static int getIntArrayValue(std::span<const int> values, int index) {
        return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : -1;
    }
    int getGemType(int col, int row) const { return board_.getGemType(col, row); }
    int getFallingColumnCount(int col) const { return board_.getFallingColumnCount(col); }
    const ClassicBoard& board() const { return board_; }
    // The board's invariants (ClassicBoard::isConsistent), and every settled star's picture is
    // on boardNode at its cell. Holds while a stage plays and is judged, until the end show
    // takes the stars left away.
    bool boardIsConsistent() const;
    float getBoardScale() const { return boardScale_; }

    // --- stages (GameSceneStages.cpp) ---
    void initStage(int stage);
    void addScore(int points);
    void createGameOver();
    void updateGameOver();
    void onClearResultEnd();
    void onFinalScoreAniFinished(engine::Node* label);
    void playHideSound();
    void showNewStage();
    void onSequenceCompleted(const std::string& name) override;
    // Writes the run to the store; nothing while the pause button is disabled.
    void save();
    void showFailDialog();
    void onContinueGameButtonClicked(engine::Node* button);
    void onAdVideoRewarded();
    // A short message at (160, 100) over everything below z-order f * 1000; it fades in, stays
    // 0.5 s, fades out and goes (onToastDismiss).
    void showToast(const std::string& text, float f);
    void onToastDismiss(engine::Node* toast);
    int getStage() const { return stage_; }
    int getScore() const { return score_; }
    bool isGameOver() const { return isGameOver_; }

    // --- props and coins (GameSceneProps.cpp) ---
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);
    void onPropItemClicked(engine::MenuItem* item);
    void showNoCoinsDialog();
    void onDialogButtonClicked(int button) override;
    void onAdVideoCoinsRewarded();
    void updateCoins();
    void addCoins(int delta);
    void onCoinsChanged(int delta, int reason) override;
    int getSelectedProp() const { return selectedProp_; }

    // --- BoardPictures: the board's pictures are children of boardNode ---
    int addStarPicture(int colour, float x, float y) override;
    void placePicture(int picture, float x, float y) override;
    void playLandingSound(int variant) override;
    // The picture of a settled star, or null for an empty or removed cell.
    engine::Sprite* starPicture(int index) const;

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;

  private:
    void startRunOrResume();
    void rebuildBoard(const BoardCells& cells);
    // The store's values of a new run: stage 0, score 0, nothing saved, no award given, the
    // run's video counters back to 0. The caller makes it one batch of the store.
    void resetRun();
    void setStageLabels(int stage);
    void scheduleStep();
    void removePicture(int picture);
    void showPraise(int stars);
    void flyScoreLabels(const std::vector<int>& group);
    void showDoubleTapHint(int stars);
    void showRecordAward();
    void tapWithProp(int index);
    void placeColourPicker(engine::Sprite* star);
    // Hides the picker and ends the colour change without a charge (its cancel item).
    void closeColourPicker();
    void refreshColours();
    void stopBlinking(engine::Node* node);
    void runSequence(const std::string& name);
    // The pause button's dialog over this screen, and the continue offer's way back to the menu.
    void openPauseDialog();
    void showMainMenu();

    // --- the board ---
    ClassicBoard board_;
    // Pictures by id (BoardPictures); not owned: boardNode holds them. Null once removed.
    std::vector<engine::Sprite*> pictures_;
    engine::RefPtr<engine::Node> boardNode_;
    bool isGameOver_ = false;
    bool isFailShowing_ = false;
    bool isStageRunning_ = false;
    float boardScale_ = 1.0f;

    // --- stages ---
    int bonusScore_ = 0;
    bool isTargetReached_ = false;
    int stage_ = 0;
    int score_ = 0;
    int highScore_ = 0;
    std::vector<int> leftGems_;
    bool isStagePassed_ = false;

    // --- props ---
    bool isPropPickerShown_ = false;
    int selectedProp_ = -1;  // -1 none, 1 bomb, 2 colour change
    int propTargetIndex_ = -1;

    bool isResume_ = false;
    engine::RefPtr<engine::TouchListener> touchListener_;
    // The menu and this screen, read ahead while the continue offer shows.
    engine::Preparation::Request afterFail_;
    engine::TimelinePlayer* player_ = nullptr;  // lives as long as this root

    // --- layout members ---
    engine::RefPtr<engine::Layer> gameLayer_;
    engine::RefPtr<engine::Label> lblScore_;
    engine::RefPtr<engine::Label> lblHighScore_;
    engine::RefPtr<engine::Label> lblStage_;
    engine::RefPtr<engine::Label> lblTarget_;
    engine::RefPtr<engine::Label> lblNewStageLevel_;
    engine::RefPtr<engine::Label> lblNewStageTarget_;
    engine::RefPtr<engine::Label> lblCoins_;
    engine::RefPtr<engine::Layer> layerProp_;
    engine::RefPtr<engine::PushButton> btnProp_;
    engine::RefPtr<engine::Layer> layerContinue_;
    engine::RefPtr<engine::Label> lbLeftCount_;
    engine::RefPtr<engine::Label> lbBonusScore_;
    engine::RefPtr<engine::Layer> layerFinish_;
    engine::RefPtr<engine::Label> lbHint_;
    engine::RefPtr<engine::PushButton> btnPause_;
    engine::RefPtr<engine::PushButton> btnPropMore_;
    engine::RefPtr<engine::Label> lbContinue_;
    engine::RefPtr<engine::Label> lbHighScoreLabel_;
    engine::RefPtr<engine::Label> lbStageLabel_;
    engine::RefPtr<engine::Label> lbTargetLabel_;
    engine::RefPtr<engine::Node> nodeTop_;
};
