#pragma once
// The lines mode's screen: a 10 x 10 board of balls in five colours and two jokers. A tap selects
// a ball, a tap on an empty cell walks it there along a free path (up, down, left, right; 0.1 s a
// cell); lines of five or more in any of the four directions vanish and score; after every move
// three new balls (the preview) drop onto random empty cells. The game is lost when a new ball
// finds no cell or the board is full after a round.
//
// Layout "PlayScene.ccbi": root of class "PlayScene" binding "nodeNextPreview" (any node: the
// preview pictures go in it), the labels "lbLevel", "lbScore", "lbHighScore" (numbers) and
// "lbLevelLabel", "lbScoreLabel", "lbHighScoreLabel" (captions, text keys), and a pause button
// with tag 0 on the selector "onButtonClicked".
//
// The board node is made in code when the scene is entered: 320 x 320 units with its bottom
// edge centred at (160, 60). Touches reach the board through a listener at fixed priority 1,
// served after the node tree, so an open dialog always takes them first; the listener never
// claims a touch. The board itself is a LinesBoard; the ball pictures follow it (LinesBoardView)
// and hold nothing of the game. Everything lasting (score, high score, level, the board after
// each round) lives in Game5Data.
#include <string>
#include <vector>

#include "Game5/Game5Data.h"
#include "Game5/GemPoint.h"
#include "Game5/GemSprite.h"
#include "Game5/LinesBoard.h"
#include "Game5/LinesBoardView.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Preparation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "screens/DialogDelegate.h"
#include "screens/ModeScreen.h"
#include "screens/Screen.h"

class PlayScene : public engine::Layer,
                  public Screen<PlayScene>,
                  public DialogDelegate,
                  public ModeScreen {
  public:
    static constexpr const char* kClassName = "PlayScene";
    static constexpr const char* kLayoutFile = "PlayScene.ccbi";
    static constexpr const char* kSource = "Classes/Game5/PlayScene";
    static constexpr int kPauseTag = 0;
    static constexpr int kBallsPerRound = 3;
    static constexpr int kOpeningBalls = 8;
    static constexpr float kStepTime = 0.1f;    // seconds per cell of a walk
    static constexpr int kRateThreshold = 100;  // a high score above it asks for a rating
    static constexpr int kDialogZOrder = 100;
    static constexpr int kHelpZOrder = 200;
    static constexpr const char* kLevelBanner = "text/Level-completed.png";
    static constexpr const char* kRecordBanner = "text/Record-breaking.png";
    // The caption beside the preview of the next balls.
    static constexpr const char* kNextCaptionName = "lbNextLabel";

    // A new scene holding the screen read from its layout; `newGame` asks for a new board
    // instead of the saved one. The caller replaces the running scene with it.
    static engine::RefPtr<engine::Scene> scene(bool newGame);
    static const ScreenTable<PlayScene>& screenTable();

    PlayScene();
    void setNewGame(bool newGame) { isNewGame_ = newGame; }

    // The selector "onButtonClicked": the click sound; tag 0 opens the pause dialog.
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);
    // Score, level and high score from the store; the preview drawn anew from nextGems.
    void updateInfo();
    // A banner of the frame `frameName` fading in over the board for 3 s; nothing without one.
    void showInfo(const std::string& frameName);
    // The game is lost: the store is cleared at once, the game-over picture falls in, and the
    // fail dialog follows.
    void fail();
    // The fail dialog's answer: confirm (0) starts a new game, cancel leaves the lost board.
    void onDialogButtonClicked(int index) override;
    // ModeScreen: a new game in a new scene, the saved board dropped.
    void restartFromPause() override;

    // --- the board ---
    // A new game (8 balls and a preview of 3; the help dialog while the first-play flag is
    // set) or the saved board. Called once, on entering.
    void initBoard();
    // The tap handler; never claims the touch.
    bool onTouchBegan(engine::Touch& touch);
    // The cells a ball walks from `from` to `to` (first step to target); empty without a path.
    std::vector<GemPoint> getValidPath(GemPoint from, GemPoint to);
    // A walk has ended: lines are scored, then a round follows.
    void onGemMoveEnded(GemSprite* gem);
    // Drops the preview balls onto random empty cells, scores lines, saves the board and draws
    // `count` new preview balls. False when a ball found no cell (the game is lost).
    bool nextRound(int count);
    // Finds every line of five or more, scores them as one removal and removes them.
    void calcBoardResult();
    bool isBoardFull() const;
    // A random empty cell through arc4random; kNoGemPoint when the board is full.
    GemPoint getValidGemPoint() const;
    // Puts a ball of `type` into the board at `cell` and its picture into the board node;
    // nothing when the sheet has no picture for the type.
    void addGemToBoard(GemPoint cell, int type);
    // Empties the cell and discards its picture.
    void removeGemFromBoard(GemPoint cell);
    // The types of `count` new balls drawn through GemSprite::randomType, less any the sheet has
    // no picture for.
    std::vector<int> generateRoundGems(int count) const;

    // --- what tests and tools look at ---
    bool isNewGame() const { return isNewGame_; }
    bool isMoving() const { return isMoving_; }
    const LinesBoard& getBoard() const { return board_; }
    // The picture of the ball at `p`, null when the cell is empty.
    GemSprite* gemAt(GemPoint p) const;
    GemSprite* getSelectedGem() const;
    // The types of the waiting balls, in the order the next round places them.
    const std::vector<int>& getNextGems() const { return nextGems_; }
    // The balls drawn tell the board exactly (LinesBoardView::showsBoard; at rest unless a ball
    // walks), and only the selected ball, if any, shows its selection.
    bool viewMatchesModel() const;
    engine::Layer* getBoardNode() const { return boardNode_.get(); }
    engine::Node* getPreviewNode() const { return nodeNextPreview_.get(); }

    void onEnter() override;
    void onExit() override;

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;

  private:
    void makeBoardNode();
    void startNewGame();
    // False when the saved board held no ball.
    bool restoreBoard();
    void walk(GemSprite* gem, const std::vector<GemPoint>& path);
    void showVanishing(const GemSprite* gem);
    // The pause dialog over this screen at kDialogZOrder.
    void openPauseDialog();

    engine::RefPtr<engine::Layer> boardNode_;
    LinesBoard board_;
    LinesBoardView balls_;  // the pictures of board_, held by boardNode_
    bool isNewGame_ = false;
    GemPoint selectedCell_ = kNoGemPoint;  // the selected ball's cell
    engine::RefPtr<engine::Node> nodeNextPreview_;
    engine::RefPtr<engine::Label> lbLevel_;
    engine::RefPtr<engine::Label> lbScore_;
    engine::RefPtr<engine::Label> lbHighScore_;
    engine::RefPtr<engine::Label> lbLevelLabel_;
    engine::RefPtr<engine::Label> lbScoreLabel_;
    engine::RefPtr<engine::Label> lbHighScoreLabel_;
    std::vector<int> nextGems_;  // the types of the waiting balls; the preview draws them
    bool isMoving_ = false;
    engine::RefPtr<engine::TouchListener> touchListener_;
    // The fail dialog and the next game, read ahead once the game is lost.
    engine::Preparation::Request nextGame_;
    int bannersShowing_ = 0;
    int bestAtEntry_ = 0;  // the stored best when the scene was entered
};
