/*
 * Runs a board of coloured stars in which a tap removes a connected group of two or more. board_
 * holds the cells and their types, while this scene holds the sprites in pictures_; the two are
 * joined by picture numbers, which the board stores per cell. Entering the scene makes the touch
 * listener and the board node before the run starts or resumes. From then on taps arrive through
 * processClick, which marks or removes groups, and onUpdate moves the board on step by step until
 * it is at rest and no move is left.
 */
#include "GameScene.h"

#include <cmath>

#include "HowToPlayLayer.h"
#include "classic/FormatText.h"
#include "classic/StageRules.h"
#include "classic/StarLook.h"
#include "engine/action/Actions.h"
#include "engine/base/System.h"
#include "engine/render/FrameCatalog.h"
#include "engine/resources/Language.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ParticleSystem.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "services/AudioManager.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

using namespace engine;
using namespace star_look;

// The resume flag is set before the scene is handed back, because the run is started in onEnter.
RefPtr<Scene> GameScene::scene(bool resume) {
    RefPtr<GameScene> screen = readScreen<GameScene>();
    screen->setIsResume(resume);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

// Built once, on the first call, and shared after that. The names are plain strings matched with
// the layout's, so the compiler can't notice a mismatch.
const ScreenTable<GameScene>& GameScene::screenTable() {
    static const ScreenTable<GameScene> table{
        .members = {member("gameLayer", &GameScene::gameLayer_),
                    member("lblScore", &GameScene::lblScore_),
                    member("lblHighScore", &GameScene::lblHighScore_),
                    member("lblStage", &GameScene::lblStage_),
                    member("lblTarget", &GameScene::lblTarget_),
                    member("lblNewStageLevel", &GameScene::lblNewStageLevel_),
                    member("lblNewStageTarget", &GameScene::lblNewStageTarget_),
                    member("lblCoins", &GameScene::lblCoins_),
                    member("layerProp", &GameScene::layerProp_),
                    member("btnProp", &GameScene::btnProp_),
                    member("layerContinue", &GameScene::layerContinue_),
                    member("lbLeftCount", &GameScene::lbLeftCount_),
                    member("lbBonusScore", &GameScene::lbBonusScore_),
                    member("layerFinish", &GameScene::layerFinish_),
                    member("lbHint", &GameScene::lbHint_),
                    member("btnPause", &GameScene::btnPause_),
                    member("btnPropMore", &GameScene::btnPropMore_),
                    member("lbContinue", &GameScene::lbContinue_),
                    member("lbHighScoreLabel", &GameScene::lbHighScoreLabel_),
                    member("lbStageLabel", &GameScene::lbStageLabel_),
                    member("lbTargetLabel", &GameScene::lbTargetLabel_),
                    member("nodeTop", &GameScene::nodeTop_)},
        .selectors = {button("onButtonClicked", &GameScene::onButtonClicked),
                      menuItem("onPropItemClicked", &GameScene::onPropItemClicked)}};
    return table;
}

// The board gets this scene to work with and sys::rand as its source of chance. Registering with
// GameData is paired with the removal in the destructor, so no pointer to a destroyed scene stays
// behind.
GameScene::GameScene() : board_(this, [] { return sys::rand(); }) {
    GameData::getInstance()->addGameDataChangeNotify(this);
}

GameScene::~GameScene() {
    GameData::getInstance()->removeGameDataChangeNotify(this);
    // onExit normally removes the listener and clears the pointer. This covers a scene destroyed
    // with the listener still set, whose callback holds a bare `this`.
    if (touchListener_)
        Runtime::instance().events().removeListener(touchListener_.get());
}

void GameScene::onScreenLoaded(LayoutReader* reader) {
    // Without a reader there is no timeline player, and the delegate is then left unset. The bound
    // nodes are tested for null in the same way before they are used here.
    player_ = reader ? reader->getTimelinePlayer() : nullptr;
    if (player_)
        player_->setDelegate(this);
    if (layerContinue_) {
        for (const auto& child : layerContinue_->getChildren()) {
            if (auto* button = dynamic_cast<PushButton*>(child.get()))
                localizeButton(button);
        }
    }
    if (layerProp_)
        layerProp_->setVisible(false);
    isPropPickerShown_ = false;
    highScore_ = stage_ = score_ = 0;
    board_.openAllColumns();
    if (lbHint_)
        lbHint_->setVisible(false);
    if (lbContinue_) {
        lbContinue_->setString(LocalizedString("game_continue", nullptr));
        // Anywhere, but not inside Arabic words: a cut would break their joined letters.
        lbContinue_->setLineBreakWithoutSpace(device::language() != Language::Arabic);
        lbContinue_->setAlignment(TextAlignment::Center);
        lbContinue_->setWidth(260);
    }
    setText(lbHighScoreLabel_.get(), LocalizedString("game_label_high_score", nullptr));
    setText(lbStageLabel_.get(), LocalizedString("game_label_stage", nullptr));
    setText(lbTargetLabel_.get(), LocalizedString("game_label_target", nullptr));
    if (btnPropMore_)
        btnPropMore_->setTitleForState(LocalizedString("game_prop_more", nullptr),
                                       ControlState::Normal);
    updateCoins();
    // Ads are asked for ahead of need, and only when none is ready.
    if (!AdHelper::isInterstitialReady())
        HostBridge::getInstance()->sendMessage("loadScreenAd");
    if (!AdHelper::isRewardedVideoReady())
        AdHelper::loadRewardedVideo();
    // Opened as the screen is built, as the block mode's: its layout and its text are then made
    // in the frame that builds the screen, not in the one that first shows it.
    HowToPlayLayer::showOnFirstEntry(this, HowToPlayLayer::Page::Classic);
}

void GameScene::onEnter() {
    Layer::onEnter();
    touchListener_ = TouchListener::create();
    // Returning true claims the touch even when processClick finds it outside the board.
    touchListener_->onBegan = [this](Touch& touch) {
        processClick(touch.getLocation());
        return true;
    };
    Runtime::instance().events().addTouchListener(touchListener_.get(), 1);
    isFailShowing_ = false;
    FrameCatalog::instance().addSheet("syms.plist");
    boardNode_ = Node::create();
    if (gameLayer_) {
        boardNode_->setContentSize(gameLayer_->getContentSize());
        gameLayer_->setPosition(gameLayer_->getPosition().x, 65);
        const Size screen = Runtime::instance().getFrameSize();
        // Squat screens get a smaller board: 768 x 1024 has a ratio of 1.33 and is drawn at 0.8,
        // while 320 x 480 with 1.5 keeps its size. boardScale_ must equal the layer's scale, since
        // processClick divides by it.
        if (static_cast<double>(screen.height) / static_cast<double>(screen.width) < 1.4) {
            boardScale_ = 0.8f;
            gameLayer_->setScale(0.8f);
        }
        gameLayer_->addChild(boardNode_, 0);
    }
    // Comes last, so that the stars have a board node to be added to.
    startRunOrResume();
}

void GameScene::onExit() {
    if (touchListener_) {
        Runtime::instance().events().removeListener(touchListener_.get());
        touchListener_.reset();
    }
    // What was read ahead and is not the next scene's goes with this scene's last frame.
    afterFail_ = {};
    Layer::onExit();
}

// An interval of 0 means once a frame. The key must stay the same as the one onUpdate passes to
// unschedule, or the step would go on after the game is over.
void GameScene::scheduleStep() {
    schedule([this](float dt) { onUpdate(dt); }, 0, "onUpdate");
}

// --- pictures ---

int GameScene::addStarPicture(int colour, float x, float y) {
    RefPtr<Sprite> star = Sprite::createWithFrameName(starFrame(colour));
    // Anchored at its lower left corner, a star's position is the corner of its cell, which is
    // what boardIsConsistent compares with.
    star->setAnchorPoint({0, 0});
    star->setPosition(x, y);
    if (boardNode_)
        boardNode_->addChild(star);
    // The number returned is the star's place in pictures_. Entries are therefore set to null on
    // removal and not erased, as erasing would shift the numbers the board holds.
    pictures_.push_back(star.get());
    return static_cast<int>(pictures_.size()) - 1;
}

// A number out of range or one whose picture is gone is ignored.
void GameScene::placePicture(int picture, float x, float y) {
    if (picture >= 0 && picture < static_cast<int>(pictures_.size()) && pictures_[picture])
        pictures_[picture]->setPosition(x, y);
}

void GameScene::playLandingSound(int variant) {
    AudioManager::getInstance()->playSound(formatText("sounds/tap-%d.mp3", {variant}));
}

// Goes from cell to picture number to sprite. The result is null for a cell off the board, a
// number outside pictures_ or a picture already removed, so callers must test it.
Sprite* GameScene::starPicture(int index) const {
    if (index < 0 || index >= kNumTotalGems)
        return nullptr;
    const int picture = board_.boardSprites()[index];
    if (picture < 0 || picture >= static_cast<int>(pictures_.size()))
        return nullptr;
    return pictures_[picture];
}

// Checks the board's own state first, then that each occupied cell has a sprite in the board node
// exactly at the cell's corner. A star caught between two cells makes it false; the pictures of
// empty cells are not looked at.
bool GameScene::boardIsConsistent() const {
    if (!board_.isConsistent())
        return false;
    for (int index = 0; index < kNumTotalGems; ++index) {
        if (board_.boardTypes()[index] < 0)
            continue;
        const Sprite* star = starPicture(index);
        const Vec2 cell{static_cast<float>(index % kBoardWidth * kGemSize),
                        static_cast<float>(index / kBoardWidth * kGemSize)};
        if (!star || star->getParent() != boardNode_.get() || star->getPosition() != cell)
            return false;
    }
    return true;
}

void GameScene::removePicture(int picture) {
    if (picture < 0 || picture >= static_cast<int>(pictures_.size()) || !pictures_[picture])
        return;
    // Nulling the entry makes a second call with the same number do nothing.
    pictures_[picture]->stopAllActions();
    pictures_[picture]->removeFromParent();
    pictures_[picture] = nullptr;
}

// --- the board ---

void GameScene::setupBoard() {
    if (boardNode_)
        boardNode_->removeAllChildren();
    // Numbering starts again at 0 here, so the list is cleared before the board is set up, and
    // picture numbers from the earlier board no longer hold.
    pictures_.clear();
    board_.setupBoard();
}

void GameScene::onUpdate(float) {
    if (isFailShowing_ || !isStageRunning_ || isGameOver_)
        return;
    // One frame's work in a fixed order: marked stars go, the fill advances, empty columns close,
    // stars fall. When fillStep reports true the pause button is enabled and the game saved.
    board_.removeMarkedGems();
    if (board_.fillStep()) {
        if (btnPause_)
            btnPause_->setEnabled(true);
        save();
    }
    board_.closeEmptyColumns();
    board_.fallStep();
    // The search for a move waits until the board is settled and full, so a board still in motion
    // is not judged as lost.
    if (!board_.isSettled() || !board_.isBoardFull())
        return;
    if (!board_.findMove()) {
        AudioManager::getInstance()->stopAllSound();
        // Unscheduled before the game-over display is made, so that later frames can't make it
        // again.
        unschedule("onUpdate");
        createGameOver();
    }
}

void GameScene::processClick(Vec2 location) {
    if (!gameLayer_)
        return;
    const Vec2 origin = gameLayer_->getPosition();
    const float s = boardScale_;
    float x = location.x - origin.x;
    // Takes off half the width lost by scaling: a layer 320 wide at 0.8 has its left edge 32 units
    // further in, so a tap there becomes x = 0.
    if (s < 1)
        x += gameLayer_->getContentSize().width * (1 - s) * -0.5f;
    // floor, not a plain cast: a tap just left of the board gives -0.2, which a cast would turn
    // into column 0, while floor gives -1 and the tap is dropped.
    const int col = static_cast<int>(std::floor(x / (s * kGemSize)));
    const int row = static_cast<int>(std::floor((location.y - origin.y) / (s * kGemSize)));
    if (col < 0 || col >= kBoardWidth || row < 0 || row >= kBoardHeight || isGameOver_)
        return;
    // With prop 1 or 2 selected the tap belongs to the prop and never reaches the group rules
    // below.
    if (selectedProp_ == 1 || selectedProp_ == 2) {
        tapWithProp(col + kBoardWidth * row);
        return;
    }
    // With single tap on, a group goes at once and a lone star ends the tap. Otherwise the first
    // tap marks the group and shows its worth, and a tap on a marked star carries on to the
    // removal. Tapping an unmarked star moves the marks there.
    if (GameData::getInstance()->isSingleTap()) {
        if (markConnectedGems(col, row) <= 1)
            return;
    } else if (!board_.isMarked(col + kBoardWidth * row)) {
        resetAllStarSprite();
        showDoubleTapHint(markConnectedGems(col, row));
        return;
    }
    // Read before the removal, which empties the cell.
    const int colour = board_.getGemType(col, row);
    RefPtr<ParticleSystem> burst = ParticleSystem::create("particles/bomb.plist");
    const Color4F tint = burstColour(colour);
    burst->setStartColor(tint);
    burst->setEndColor(tint);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(location);
    addChild(burst, 5);
    if (removeConnectedGems(col, row)) {
        AudioManager::getInstance()->playSound("sounds/syms.wav");
        if (lbHint_)
            lbHint_->setVisible(false);
        // Marks belong to cells, not stars; one left over would let a star that lands there go on
        // its first tap.
        board_.clearMarks();
    }
}

// Returns the group's size in both tap modes, 0 off the board, but marks only in double-tap mode
// and from two stars up. A lone star stays unmarked, so tapping it again counts as a first tap.
int GameScene::markConnectedGems(int col, int row) {
    if (col < 0 || col >= kBoardWidth || row < 0 || row >= kBoardHeight)
        return 0;
    std::vector<int> group;
    board_.findConnectedGems(group, col, row);
    const int n = static_cast<int>(group.size());
    if (n >= 2 && !GameData::getInstance()->isSingleTap()) {
        board_.markGroup(group);
        for (int index : group) {
            if (Sprite* star = starPicture(index)) {
                star->setSpriteFrame(starFrame(board_.boardTypes()[index], true));
                star->runAction(blinkForever());
            }
        }
        AudioManager::getInstance()->playSound("sounds/bubbleStick.mp3");
    }
    return n;
}

void GameScene::resetAllStarSprite() {
    board_.clearMarks();
    for (int col = 0; col < kBoardWidth; ++col) {
        for (int row = 0; row < kBoardHeight; ++row) {
            const int index = col + kBoardWidth * row;
            Sprite* star = starPicture(index);
            if (!star)
                continue;
            // Stopped before the values are restored, or a running blink would change the opacity
            // again.
            star->stopAllActions();
            star->setOpacity(255);
            // A refresh's grow-in stopped half way would leave the star small.
            star->setScale(1);
            star->setSpriteFrame(starFrame(board_.boardTypes()[index]));
        }
    }
}

// Finds the group afresh and does not rely on the marks, so it serves both tap modes. False means
// nothing was removed or scored.
bool GameScene::removeConnectedGems(int col, int row) {
    if (col < 0 || col >= kBoardWidth || row < 0 || row >= kBoardHeight)
        return false;
    std::vector<int> group;
    board_.findConnectedGems(group, col, row);
    const int n = static_cast<int>(group.size());
    if (n < 2)
        return false;
    // Must come before the pictures go, since the labels start from the stars' positions.
    flyScoreLabels(group);
    addScore(groupScore(n));
    showPraise(n);
    // removeStar hands back the picture number of the emptied cell, which keeps the sprites in
    // step with the board.
    for (int index : group)
        removePicture(board_.removeStar(index));
    return true;
}

void GameScene::flyScoreLabels(const std::vector<int>& group) {
    const int n = static_cast<int>(group.size());
    const Vec2 target =
        lblScore_ ? positionIn(this, lblScore_.get()) + Vec2{0, -20} : Vec2{160, 440};
    for (int i = 0; i < n; ++i) {
        Sprite* star = starPicture(group[i]);
        if (!star)
            continue;
        // Each star sends up 5 * n points: a group of four shows four labels of 20, starting at 0,
        // 0.1, 0.2 and 0.3 s. A label flies for one second and then removes itself.
        RefPtr<Label> points = Label::createWithBitmapFont(kWhiteFont, formatText("%d", {5 * n}));
        points->setScale(0.8f);
        points->setPosition(positionIn(this, star) + Vec2{0, 20});
        addChild(points);
        points->runAction(
            Sequence::create({Wait::create(0.1 * i),
                              Spawn::create({EaseBackOut::create(MoveTo::create(1.0, target)),
                                             EaseBackOut::create(ScaleTo::create(1.0, 1.0f))}),
                              RemoveSelf::create()}));
    }
}

void GameScene::showPraise(int stars) {
    // Null means this group size earns no praise, and then there is no sound either.
    const char* frame = praiseFrame(stars);
    if (!frame)
        return;
    const Size visible = Runtime::instance().getVisibleSize();
    RefPtr<Sprite> praise = Sprite::createWithFrameName(frame);
    praise->setPosition(visible.width / 2, 200);
    praise->setScale(0.1f);
    addChild(praise, 10);
    // The move ends after 0.5 s but the growth takes 1 s, so with the wait the picture is gone
    // after 2 s.
    praise->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(0.5, {visible.width / 2, visible.height * 0.7f}),
                        ScaleTo::create(1.0, 1.0f)}),
         Wait::create(1.0), RemoveSelf::create()}));
    AudioManager::getInstance()->playSound("sounds/Good.wav");
}

void GameScene::showDoubleTapHint(int stars) {
    if (!lbHint_)
        return;
    lbHint_->setVisible(true);
    // The text takes the star count first, then the score the group would bring. The label stays
    // up until processClick removes a group.
    lbHint_->setString(
        formatText(LocalizedString("game_hint", nullptr), {stars, groupScore(stars)}));
}
