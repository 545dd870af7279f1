/*
 * Runs the lines screen: taps become moves, moves become rounds, and a round ends in a save or in
 * game over. Entering the scene builds the board node, then restores the saved board or starts a
 * new game. A tap on a ball selects it; a tap on a reachable empty cell moves it in the model at
 * once and starts the picture's walk, with isMoving_ shutting out board taps meanwhile. When the
 * walk ends, lines are scored and removed and the announced balls drop. board_ and balls_ must
 * change together.
 */
#include "Game5/PlayScene.h"

#include <string>
#include <utility>

#include "Game5/HelpLayer.h"
#include "Game5/LinesRules.h"
#include "Game5/PathFinder.h"
#include "PauseLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/render/FrameCatalog.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "screens/GameOverShow.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

const char* const kClickSound = "sounds/button_click.wav";
const char* const kTapSound = "sounds/syms.wav";
const char* const kLineSound = "sounds/Good.wav";
const char* const kGameOverSound = "sounds/gameover-short.mp3";

constexpr int kBoardListenerPriority = 1;
const Vec2 kBoardAnchor{0.5f, 0};
const Vec2 kBoardPosition{160, 60};

// Preview ball k stands at (20 + 20 k, 20) in the preview node, drawn small enough not to
// overlap its neighbours.
constexpr float kPreviewPitch = 20;
constexpr float kPreviewBallScale = 0.55f;

// A removed ball leaves a picture behind that swells and fades; it is no ball of the board.
constexpr double kVanishTime = 0.3;
constexpr float kVanishGrow = 1.5f;

const Vec2 kBannerPosition{160, 220};
constexpr float kBannerStack = 80;  // a second banner at once sits this far above the first
constexpr double kBannerTime = 3.0;

void playSound(const char* file) {
    AudioManager::getInstance()->playSound(file);
}

Game5Data& store() {
    return *Game5Data::getInstance();
}

}  // namespace

// The flag is set before the layer can be entered, because onEnter runs initBoard, which reads it
// to choose between a new game and the saved one.
RefPtr<engine::Scene> PlayScene::scene(bool newGame) {
    auto scene = engine::Scene::create();
    RefPtr<PlayScene> layer = readScreen<PlayScene>();
    layer->setNewGame(newGame);
    scene->addChild(layer);
    return scene;
}

const ScreenTable<PlayScene>& PlayScene::screenTable() {
    static const ScreenTable<PlayScene> table{
        .members = {member("nodeNextPreview", &PlayScene::nodeNextPreview_),
                    member("lbLevel", &PlayScene::lbLevel_),
                    member("lbScore", &PlayScene::lbScore_),
                    member("lbHighScore", &PlayScene::lbHighScore_),
                    member("lbLevelLabel", &PlayScene::lbLevelLabel_),
                    member("lbScoreLabel", &PlayScene::lbScoreLabel_),
                    member("lbHighScoreLabel", &PlayScene::lbHighScoreLabel_)},
        .selectors = {button("onButtonClicked", &PlayScene::onButtonClicked)}};
    return table;
}

PlayScene::PlayScene() {
    auto& frames = engine::FrameCatalog::instance();
    frames.addSheet("syms.plist");
    frames.addSheet("text.plist");
    // Kept for every later lines scene too: a new scene is built while the old one exists.
    InitializePathfinder();
}

void PlayScene::onScreenLoaded(engine::LayoutReader*) {
    const std::pair<engine::Label*, const char*> captions[] = {
        {lbLevelLabel_.get(), "game_5_label_level"},
        {lbScoreLabel_.get(), "game_5_label_score"},
        {lbHighScoreLabel_.get(), "game_5_label_highscore"}};
    for (const auto& [label, key] : captions) {
        if (label)
            label->setString(LocalizedString(key, nullptr));
    }
    // The caption of the preview of the next balls holds its text key in the layout.
    localizeLabel(dynamic_cast<engine::Label*>(findDescendantByName(kNextCaptionName)));
    updateInfo();
    if (!AdHelper::isInterstitialReady())
        HostBridge::getInstance()->sendMessage("loadScreenAd");
}

void PlayScene::onEnter() {
    engine::Layer::onEnter();
    touchListener_ = engine::TouchListener::create();
    touchListener_->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    engine::Runtime::instance().events().addTouchListener(touchListener_.get(),
                                                          kBoardListenerPriority);
    // The node comes first: without it no ball can be drawn, and a ball that is not drawn does not
    // enter the board. The best is noted before initBoard, whose opening lines can already raise
    // it.
    makeBoardNode();
    bestAtEntry_ = store().getHighScore();
    initBoard();
    if (store().getHighScore() > kRateThreshold)
        HostBridge::getInstance()->sendMessage("startRateInApp");
}

void PlayScene::onExit() {
    engine::Layer::onExit();
    // The listener's callback holds a plain pointer to this scene, so it leaves the event system
    // before the reference is dropped.
    engine::Runtime::instance().events().removeListener(touchListener_.get());
    touchListener_ = nullptr;
    // What was read ahead and is not the next scene's goes with this scene's last frame.
    nextGame_ = {};
}

void PlayScene::makeBoardNode() {
    boardNode_ = engine::Layer::create();
    boardNode_->setIgnoreAnchorPointForPosition(false);
    boardNode_->setAnchorPoint(kBoardAnchor);
    boardNode_->setContentSize(
        {kLinesBoardSize * kLinesCellSize, kLinesBoardSize * kLinesCellSize});
    boardNode_->setPosition(kBoardPosition);
    boardNode_->setName("boardNode");
    addChild(boardNode_);
    balls_.setNode(boardNode_.get());
}

void PlayScene::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    playSound(kClickSound);
    if (sender && sender->getTag() == kPauseTag)
        openPauseDialog();
}

void PlayScene::openPauseDialog() {
    addChild(PauseLayer::getLayer(), kDialogZOrder);
}

void PlayScene::restartFromPause() {
    if (auto next = scene(true))
        engine::Runtime::instance().replaceScene(next);
}

void PlayScene::updateInfo() {
    const std::pair<engine::Label*, int> numbers[] = {{lbScore_.get(), store().getScore()},
                                                      {lbLevel_.get(), store().getLevel()},
                                                      {lbHighScore_.get(), store().getHighScore()}};
    for (const auto& [label, value] : numbers) {
        if (label)
            label->setString(std::to_string(value));
    }
    if (!nodeNextPreview_)
        return;
    // The preview is rebuilt whole. Positions follow k, so a ball without a picture leaves a gap
    // between its neighbours.
    nodeNextPreview_->removeAllChildren();
    for (std::size_t k = 0; k < nextGems_.size(); ++k) {
        RefPtr<GemSprite> picture = GemSprite::create(nextGems_[k]);
        if (!picture)
            continue;
        picture->setScale(kPreviewBallScale);
        picture->setPosition(kPreviewPitch + kPreviewPitch * static_cast<float>(k), kPreviewPitch);
        nodeNextPreview_->addChild(picture);
    }
}

void PlayScene::showInfo(const std::string& frameName) {
    RefPtr<engine::SpriteFrame> frame = engine::FrameCatalog::instance().frame(frameName);
    if (!frame)
        return;
    RefPtr<engine::Sprite> banner = engine::Sprite::createWithSpriteFrame(frame);
    // One removal can call for the level and the record banner together; the count of those still
    // showing puts the first at y 220 and the second at 300.
    banner->setPosition(kBannerPosition +
                        Vec2{0, kBannerStack * static_cast<float>(bannersShowing_)});
    banner->setOpacity(0);
    ++bannersShowing_;
    banner->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kBannerTime), engine::CallFunc::create([this](engine::Node* node) {
             --bannersShowing_;
             node->removeFromParent();
         })}));
    addChild(banner);
}

void PlayScene::fail() {
    playSound(kGameOverSound);
    // A best passed earlier in this game, before this scene resumed it, shows in the record
    // banner's flag (set when a best above 0 was passed).
    const int score = store().getScore();
    // The result is put together before the store is cleared. The stored best cannot tell whether
    // it was beaten, since calcBoardResult raises it during play: with 100 at entry and 120 at the
    // end, the store already says 120.
    const GameOverResult result{.score = score,
                                .best = store().getHighScore(),
                                .passedBest = score > bestAtEntry_ || store().hasShowRecordBreak()};
    store().clear();
    showGameOver(this, this, result);
    // The next game opens the help page again (the dialog let its picture go when it closed).
    engine::ScreenAssets next{.layouts = {kLayoutFile}};
    if (store().isFirstPlay()) {
        next.layouts.push_back(HelpLayer::kLayoutFile);
        next.pictures.push_back(HelpLayer::kPicture);
    }
    nextGame_ = prepareAfterGameOver(std::move(next));
}

void PlayScene::onDialogButtonClicked(int index) {
    if (index == DialogDelegate::kConfirm)
        engine::Runtime::instance().replaceScene(PlayScene::scene(true));
}

// --- the board ---

void PlayScene::initBoard() {
    if (store().getScore() == 0 && store().getBoardStr().empty())
        isNewGame_ = true;
    if (!isNewGame_ && !restoreBoard()) {
        // No ball could be restored (a damaged or half-written save): no move could ever be
        // made on that board, so a new game starts instead.
        isNewGame_ = true;
    }
    if (isNewGame_) {
        startNewGame();
        return;
    }
    if (isBoardFull())
        fail();
}

void PlayScene::startNewGame() {
    if (store().isFirstPlay())
        addChild(HelpLayer::getLayer(), kHelpZOrder);
    // nextRound places what nextGems_ holds and then draws the following balls, so the opening
    // balls are queued here, and the count passed to it sizes the round after.
    nextGems_ = generateRoundGems(kOpeningBalls);
    // The banner flag, the opening lines' score and the first board are one save.
    engine::KeyValueStore::instance().batch([this] {
        store().setHasShowRecordBreak(false);
        nextRound(kBallsPerRound);
    });
}

bool PlayScene::restoreBoard() {
    nextGems_ = generateRoundGems(kBallsPerRound);
    updateInfo();
    LinesBoard saved;
    store().getBoard(saved);
    // Balls go in one by one through addGemToBoard, so one whose picture cannot be made is left
    // out. That is why the result counts board_ and not saved.
    for (int y = 0; y < kLinesBoardSize; ++y) {
        for (int x = 0; x < kLinesBoardSize; ++x) {
            if (saved.hasBall({x, y}))
                addGemToBoard({x, y}, saved.typeAt({x, y}));
        }
    }
    return board_.ballCount() > 0;
}

// The tap is handled entirely as it begins, and each way out returns false. Taps during a walk are
// dropped, because the model is already ahead of the picture and the round is not settled yet.
bool PlayScene::onTouchBegan(engine::Touch& touch) {
    if (!boardNode_ || isMoving_)
        return false;
    const Vec2 p = boardNode_->convertToNodeSpace(touch.getLocation());
    // Truncation toward zero: up to one cell left of or below the board still counts as 0.
    const GemPoint cell{static_cast<int>(p.x / kLinesCellSize),
                        static_cast<int>(p.y / kLinesCellSize)};
    if (!validBoardXY(cell.x, cell.y))
        return false;
    if (board_.hasBall(cell)) {
        if (GemSprite* selected = getSelectedGem())
            selected->selected(false);
        selectedCell_ = cell;
        if (GemSprite* gem = gemAt(cell))
            gem->selected(true);
        playSound(kTapSound);
        return false;
    }
    if (selectedCell_ == kNoGemPoint)
        return false;
    const std::vector<GemPoint> path = getValidPath(selectedCell_, cell);
    // An unreachable cell leaves the selection as it is, so another target can be tapped.
    if (path.empty())
        return false;
    if (GemSprite* selected = getSelectedGem())
        selected->selected(false);
    const GemPoint from = selectedCell_;
    selectedCell_ = kNoGemPoint;
    // The board holds the ball at its target at once; its picture walks there after.
    board_.move(from, cell);
    walk(balls_.move(from, cell), path);
    return false;
}

// Needs a picture and a path without its start cell. Each cell is one MoveTo, so four cells take
// four times kStepTime; the callback after them settles the round and clears isMoving_.
void PlayScene::walk(GemSprite* gem, const std::vector<GemPoint>& path) {
    std::vector<RefPtr<engine::TimedAction>> steps;
    for (const GemPoint& p : path)
        steps.push_back(engine::MoveTo::create(kStepTime, gemPointToBoardPosition(p)));
    steps.push_back(engine::CallFunc::create(
        [this](engine::Node* node) { onGemMoveEnded(static_cast<GemSprite*>(node)); }));
    gem->runAction(engine::Sequence::create(steps));
    isMoving_ = true;
    playSound(kTapSound);
}

std::vector<GemPoint> PlayScene::getValidPath(GemPoint from, GemPoint to) {
    return board_.path(from, to);
}

void PlayScene::onGemMoveEnded(GemSprite*) {
    // The round's score, record and board are one save: a kill between them must not keep a
    // score whose board is gone, or a board whose score is.
    engine::KeyValueStore::instance().batch([this] {
        // Lines made by the move go first, which frees their cells for the new balls. A round
        // follows each move, also one that completed a line.
        calcBoardResult();
        nextRound(kBallsPerRound);
    });
    isMoving_ = false;
}

// Drops the announced balls on random empty cells, then draws count new ones for the round after.
// False only when a ball found no cell: with two cells free and three balls waiting, the third
// ends the game.
bool PlayScene::nextRound(int count) {
    for (int type : nextGems_) {
        const GemPoint cell = getValidGemPoint();
        if (cell == kNoGemPoint) {
            fail();
            return false;
        }
        addGemToBoard(cell, type);
    }
    // Lines are taken before the test for a full board, so a last ball that completes one keeps
    // the game going. A full board is not saved, as that would put an ended game back into the
    // store just cleared.
    calcBoardResult();
    if (isBoardFull())
        fail();
    else
        store().setBoard(board_);
    nextGems_ = generateRoundGems(count);
    updateInfo();
    return true;
}

void PlayScene::calcBoardResult() {
    const std::vector<GemPoint> removed = board_.linesToRemove();
    if (static_cast<int>(removed.size()) < kMinLineLength)
        return;
    Game5Data& data = store();
    const int levelBefore = data.getLevel();
    // The level was read before the points are added, to notice a step up. Balls removed together
    // score once: five give 10, and two lines of five sharing a ball make nine balls and 30.
    data.addScore(lineRemovalScore(static_cast<int>(removed.size())));
    if (data.getLevel() > levelBefore)
        showInfo(kLevelBanner);
    // The flag stops the banner from repeating while the best keeps rising. With a best of 100 and
    // 95 points, a line of five makes 105 and shows it; the next makes 115 and just moves the
    // best.
    if (data.getScore() > data.getHighScore()) {
        if (data.getHighScore() > 0 && !data.hasShowRecordBreak()) {
            showInfo(kRecordBanner);
            data.setHasShowRecordBreak(true);
        }
        data.setHighScore(data.getScore());
    }
    // The fading copy takes its frame and position from the ball's picture, so it must be made
    // before that picture is removed.
    for (const GemPoint& p : removed) {
        showVanishing(gemAt(p));
        removeGemFromBoard(p);
    }
    playSound(kLineSound);
}

// The gem must not be null, which holds for a ball that came in through addGemToBoard. The copy is
// a plain Sprite, so showsBoard does not count it as a ball.
void PlayScene::showVanishing(const GemSprite* gem) {
    RefPtr<engine::Sprite> ghost = engine::Sprite::createWithSpriteFrame(gem->getSpriteFrame());
    ghost->setName("vanishing");
    ghost->setPosition(gem->getPosition());
    ghost->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kVanishTime, kVanishGrow),
                                engine::FadeOut::create(kVanishTime)}),
         engine::RemoveSelf::create()}));
    boardNode_->addChild(ghost);
}

bool PlayScene::isBoardFull() const {
    return board_.isFull();
}

GemPoint PlayScene::getValidGemPoint() const {
    const std::vector<GemPoint> cells = board_.emptyCells();
    if (cells.empty())
        return kNoGemPoint;
    return cells[engine::sys::arc4random() % cells.size()];
}

void PlayScene::addGemToBoard(GemPoint cell, int type) {
    // The board takes only balls that can be shown, so every ball it holds has its picture.
    if (balls_.add(cell, type))
        board_.place(cell, type);
}

void PlayScene::removeGemFromBoard(GemPoint cell) {
    board_.remove(cell);
    balls_.remove(cell);
    // Keeps a rule that viewMatchesModel checks: a selection names a cell with a ball.
    if (cell == selectedCell_)
        selectedCell_ = kNoGemPoint;
}

// A drawn type without a picture is skipped, not replaced, so the list may be shorter than count;
// the preview and the round both go by its real length.
std::vector<int> PlayScene::generateRoundGems(int count) const {
    std::vector<int> types;
    for (int i = 0; i < count; ++i) {
        const int type = GemSprite::randomType();
        if (GemSprite::hasPicture(type))
            types.push_back(type);
    }
    return types;
}

GemSprite* PlayScene::gemAt(GemPoint p) const {
    return balls_.at(p);
}

GemSprite* PlayScene::getSelectedGem() const {
    return balls_.at(selectedCell_);
}

// While a ball walks, its position is not compared, since the picture lags behind its cell. Types,
// cells and selection marks are checked either way, and a mark on a ball other than the selected
// one fails.
bool PlayScene::viewMatchesModel() const {
    if (!balls_.showsBoard(board_, /*atRest=*/!isMoving_))
        return false;
    if (selectedCell_ != kNoGemPoint && !board_.hasBall(selectedCell_))
        return false;
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            const GemSprite* gem = balls_.at({x, y});
            if (gem && gem->isSelected() != (GemPoint{x, y} == selectedCell_))
                return false;
        }
    }
    return true;
}
