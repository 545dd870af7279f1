#pragma once
// The block mode's scene root: a 10 x 10 grid of unit squares, a tray of three pieces below it,
// the drag that lifts a piece out of the tray and drops it on a cell, the clears of full rows and
// columns, the saved game, and the game-over presentation with its dialog.
//
// Layout "Game1010Layer.ccbi": root of class "Game1010Layer" binding "layerNext" (the tray, a
// layer with no children of its own), "grid" (the grid picture, a sprite whose 320 x 320 drawing
// area has cell (0, 0) at its lower left corner), "lbScore" and "lbHighScore" (labels); the
// pause button has tag 0 and calls "onButtonClicked".
#include <array>
#include <string>
#include <utility>

#include "Game1010/Block1010.h"
#include "Game1010/Block1010SmallItem.h"
#include "Game1010/BlockGrid.h"
#include "Game1010/DropPreviewView.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Preparation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/DialogDelegate.h"
#include "screens/ModeScreen.h"
#include "screens/Screen.h"

class Game1010Layer : public engine::Layer,
                      public Screen<Game1010Layer>,
                      public DialogDelegate,
                      public ModeScreen {
  public:
    static constexpr const char* kClassName = "Game1010Layer";
    static constexpr const char* kLayoutFile = "Game1010Layer.ccbi";
    static constexpr const char* kSource = "Classes/Game1010/Game1010Layer";
    static constexpr int kPauseTag = 0;
    static constexpr int kDialogZOrder = 100;
    static const ScreenTable<Game1010Layer>& screenTable();

    // A new scene holding a new block layer read from its layout; callers replace the running
    // scene with it.
    static engine::RefPtr<engine::Scene> scene();

    Game1010Layer();
    ~Game1010Layer() override;

    // --- pieces ---
    // Makes piece `shapeIndex` (0 to 18) of colour `colorIndex` (0 to 4) for tray slot
    // `trayIndex` and puts it into the tray; out-of-range indices add nothing.
    void addBlock(int colorIndex, int shapeIndex, int trayIndex);
    // Three new pieces, slots 0 to 2, colour then shape from arc4random.
    void generateNextRoundBlocks();

    // --- the grid ---
    bool isInvalidBlockPos(const Block1010* piece, int x, int y) const;
    // One square of that colour on the empty cell (x, y), in the grid and on the screen.
    void addBlockSmallItem(int colorIndex, int x, int y);
    // Places a piece that fits with the lower left cell of its box at (x, y): its squares,
    // their points, the clear, and the piece leaves the tray.
    void placeBlock(Block1010* piece, int x, int y);
    void findMatchAndRemove(const Block1010* piece, int x, int y);
    void onItemRemoved(engine::Node* item);
    // Ends a placement: the cleared squares go, an empty tray is refilled, the game is saved
    // and judged.
    void onItemAllRemoved();
    void addScore(int points);
    // Starts the game-over sequence when no tray piece fits anywhere.
    void judgeFail();
    // A banner picture of that frame for 3 s; nothing when the frame does not exist.
    void showInfo(const std::string& frameName);
    void onRemoveMe(engine::Node* node);

    // --- the saved game ---
    void saveData();
    // Restores the saved game into this new, empty layer.
    void readData();
    // Erases the saved game (the high score stays) and resets the record-banner flag.
    static void clearSavedData();
    // Erases the saved game and replaces the running scene with a new block game.
    static void playAgain();
    // ModeScreen: playAgain(); the high score stays.
    void restartFromPause() override { playAgain(); }

    // --- buttons, dialogs and the end of a game ---
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);
    void onDialogButtonClicked(int index) override;
    void popupFail();

    // --- state, for the scene's tests and tools ---
    engine::Layer* getTray() const { return layerNext_.get(); }
    engine::Sprite* getGrid() const { return grid_.get(); }
    Block1010SmallItem* getGridItem(int x, int y) const { return gridItems_[gridIndex(x, y)]; }
    const BlockGrid& getBlockGrid() const { return blockGrid_; }
    // True when the squares drawn are exactly the grid's: one per occupied cell, of its colour,
    // at its cell, fading when it fades, and no other square on the grid picture.
    bool viewMatchesModel() const;
    Block1010* getDraggingBlock() const { return draggingBlock_; }
    int getScore() const { return score_; }
    int getHighScore() const { return highScore_; }
    float getGridScale() const { return gridScale_; }
    bool isClearing() const { return isClearing_; }
    bool isGameOver() const { return isGameOver_; }

  protected:
    // Lets go of what was read ahead: the next scene holds what it uses.
    void onExit() override;
    void onScreenLoaded(engine::LayoutReader* reader) override;

  private:
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    void onTouchCancelled(engine::Touch& touch);
    void returnDraggedBlock();
    // The cell under the lower left corner of the piece's box, as a drop takes it.
    std::pair<int, int> dropCellOf(const Block1010* piece) const;
    // What dropping the dragged piece where it stands would do, drawn over the grid.
    void showDropPreview();
    void openPauseDialog();
    void translateCaptions();
    void showScore();
    void showHighScore();
    void updateSquares();
    void updateSquare(int x, int y);

    engine::RefPtr<engine::Layer> layerNext_;  // the tray; pieces are its children
    engine::RefPtr<engine::Sprite> grid_;      // unit squares are its children
    engine::RefPtr<engine::Label> lbScore_;
    engine::RefPtr<engine::Label> lbHighScore_;
    Block1010* draggingBlock_ = nullptr;  // a child of the tray while dragged
    engine::Vec2 dragStartPosition_;
    float dragStartScale_ = 1;
    BlockGrid blockGrid_;          // the grid's state; the squares below follow it
    DropPreviewView dropPreview_;  // over the grid picture once the layout has loaded
    // The square drawn for each cell, indexed like the grid; the grid picture owns them.
    std::array<Block1010SmallItem*, kGridCellCount> gridItems_{};
    int score_ = 0;
    int highScore_ = 0;
    int bestAtStart_ = 0;  // the stored best when the layout loaded
    engine::RefPtr<engine::TouchListener> touchListener_;
    engine::RefPtr<engine::KeyListener> keyListener_;
    // The end dialog and the next game, read ahead once the game is over.
    engine::Preparation::Request nextGame_;
    float gridScale_ = 0.95f;
    bool isClearing_ = false;
    bool isGameOver_ = false;
};

// The reader's loader of the class "Game1010Layer": it only makes new layers.
class Game1010LayerLoader : public engine::NodeLoader {
  public:
    engine::RefPtr<engine::Node> createNode() override;
};
