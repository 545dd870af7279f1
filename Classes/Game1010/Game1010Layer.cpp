#include "Game1010/Game1010Layer.h"

#include <array>
#include <cstdio>

#include "Game1010/Block1010GameData.h"
#include "Game1010/BlockSaveText.h"
#include "Game1010/DropPreview.h"
#include "HowToPlayLayer.h"
#include "PauseLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/System.h"
#include "engine/render/FrameCatalog.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "screens/GameOverShow.h"
#include "services/AudioManager.h"
#include "services/LocalizedString.h"
#include "services/SaturatingMath.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Lengths are in layout units, times in seconds.
constexpr float kCellSize = Block1010::kCellSize;   // a grid cell, and a piece's cell unscaled
constexpr float kGridSide = kGridSize * kCellSize;  // the grid picture's drawing area, 320
constexpr int kTraySlotCount = 3;
constexpr float kTraySlotPitch = 80;  // slot centres at x = 80, 160, 240 of the tray
constexpr float kTrayY = 30;
// Space the window keeps for the top bar and the tray beside the grid.
constexpr float kNonGridHeight = 120 + 40;
constexpr float kMaxGridScale = 0.95f;
constexpr float kDragLift = 10;      // between the finger and the lifted piece
constexpr int kRateHighScore = 151;  // from this high score on, the rating request
// The board's touch listener comes after the node tree's, so an open dialog takes every touch.
constexpr int kBoardTouchPriority = 1;
constexpr double kGameOverDelay = 0.2;  // from the game-over sound to the game-over picture
// The record banner, in the layer's coordinates; it stands that long.
constexpr float kBannerX = 160;
constexpr float kBannerY = 220;
constexpr double kBannerSeconds = 3;

// Where the square of cell (x, y) stands on the grid picture: the cell's centre, computed in
// double precision.
Vec2 cellCentre(int x, int y) {
    const double cell = kCellSize;
    return {static_cast<float>((x + 0.5) * cell), static_cast<float>((y + 0.5) * cell)};
}

// The cell whose lower left corner is nearest to a point of the grid picture: a coordinate g
// gives (g + 16) / 32 in single precision, truncated toward zero.
int snapToCell(float g) {
    return static_cast<int>((g + kCellSize / 2) * (1 / kCellSize));
}

Block1010GameData& store() {
    return *Block1010GameData::getInstance();
}

void playSound(const char* file) {
    AudioManager::getInstance()->playSound(file);
}

std::string decimal(int value) {
    char text[16];  // room for any int
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

RefPtr<engine::Node> Game1010LayerLoader::createNode() {
    return engine::makeRef<Game1010Layer>();
}

const ScreenTable<Game1010Layer>& Game1010Layer::screenTable() {
    static const ScreenTable<Game1010Layer> table{
        .members = {member("layerNext", &Game1010Layer::layerNext_),
                    member("grid", &Game1010Layer::grid_),
                    member("lbScore", &Game1010Layer::lbScore_),
                    member("lbHighScore", &Game1010Layer::lbHighScore_)},
        .selectors = {button("onButtonClicked", &Game1010Layer::onButtonClicked)}};
    return table;
}

RefPtr<engine::Scene> Game1010Layer::scene() {
    auto scene = engine::Scene::create();
    scene->addChild(readScreen<Game1010Layer>(scene.get()));
    return scene;
}

Game1010Layer::Game1010Layer() {
    auto& events = engine::Runtime::instance().events();
    touchListener_ = engine::TouchListener::create();
    touchListener_->onBegan = [this](engine::Touch& t) { return onTouchBegan(t); };
    touchListener_->onMoved = [this](engine::Touch& t) { onTouchMoved(t); };
    touchListener_->onEnded = [this](engine::Touch& t) { onTouchEnded(t); };
    touchListener_->onCancelled = [this](engine::Touch& t) { onTouchCancelled(t); };
    events.addTouchListener(touchListener_.get(), kBoardTouchPriority);
    // The back key has no effect in the block mode.
    keyListener_ = engine::KeyListener::create();
    keyListener_->onKeyReleased = [](engine::KeyCode) {};
    events.addKeyListener(keyListener_.get(), this);
    engine::FrameCatalog::instance().addSheet("syms.plist");
    engine::FrameCatalog::instance().addSheet("text.plist");
}

Game1010Layer::~Game1010Layer() {
    // This listener was registered by priority, not tied to the node, and its callbacks hold a
    // plain `this`, so it must not outlive the layer.
    engine::Runtime::instance().events().removeListener(touchListener_.get());
}

void Game1010Layer::onScreenLoaded(engine::LayoutReader*) {
    translateCaptions();
    highScore_ = store().getHighScore();
    bestAtStart_ = highScore_;
    readData();
    const int gridHeight =
        static_cast<int>(engine::Runtime::instance().getWinSize().height - kNonGridHeight);
    gridScale_ = static_cast<float>(gridHeight) / kGridSide;
    if (static_cast<double>(gridScale_) > static_cast<double>(kMaxGridScale))
        gridScale_ = kMaxGridScale;
    if (grid_)
        grid_->setScale(gridScale_);
    dropPreview_ = DropPreviewView(grid_.get());
    // The tray's branch beside the grid, and so the lifted piece, is drawn over the preview.
    for (engine::Node* n = layerNext_.get(); n && grid_; n = n->getParent()) {
        if (n->getParent() == grid_->getParent()) {
            n->setLocalZOrder(grid_->getLocalZOrder() + DropPreviewView::kZAboveGrid + 1);
            break;
        }
    }
    showScore();
    showHighScore();
    if (layerNext_ && layerNext_->getChildrenCount() == 0)
        generateNextRoundBlocks();
    // A saved game can already be lost (the app was left before the end dialog was answered):
    // without this it would wait for a placement that no piece can make.
    judgeFail();
    if (highScore_ >= kRateHighScore)
        HostBridge::getInstance()->sendMessage("startRateInApp");
    if (!AdHelper::isInterstitialReady())
        HostBridge::getInstance()->sendMessage("loadScreenAd");
    HowToPlayLayer::showOnFirstEntry(this, HowToPlayLayer::Page::Block);
}

void Game1010Layer::translateCaptions() {
    // The captions over the numbers hold their text keys in the layout.
    for (const char* name : {"lbScoreCaption", "lbHighScoreCaption"}) {
        // The captions are not in the member table, so they are looked up by name; one that is
        // absent or not a label is passed over.
        if (auto* caption = dynamic_cast<engine::Label*>(findDescendantByName(name)))
            caption->setString(LocalizedString(caption->getString().c_str(), nullptr));
    }
}

// --- pieces ---

void Game1010Layer::addBlock(int colorIndex, int shapeIndex, int trayIndex) {
    // BlockCells::fromShape() indexes its table unchecked, so a bad shape has to be stopped here.
    if (!layerNext_ || !isBlockShapeIndex(shapeIndex) || !isBlockColorIndex(colorIndex))
        return;
    const BlockCells shape = BlockCells::fromShape(shapeIndex);
    auto piece = Block1010::create(shape.columnCount, shape.rowCount);
    piece->setShapeIndex(shapeIndex);
    piece->setColorIndex(colorIndex);
    piece->setTrayIndex(trayIndex);
    for (int x = 0; x < shape.columnCount; ++x) {
        for (int y = 0; y < shape.rowCount; ++y)
            piece->setCell(x, y, shape.cells[x][y]);
    }
    // Comes after the cells and colour are filled in, because set() builds the pictures from them.
    piece->set();
    piece->setPosition(kTraySlotPitch + kTraySlotPitch * trayIndex, kTrayY);
    piece->setScale(blockTrayScale(shape.columnCount, shape.rowCount));
    layerNext_->addChild(piece);
}

// Adds to the tray without emptying it, so call it only when no pieces are left. The draws are
// unsigned, which keeps both remainders in range.
void Game1010Layer::generateNextRoundBlocks() {
    for (int slot = 0; slot < kTraySlotCount; ++slot) {
        const std::uint32_t colorDraw = engine::sys::arc4random();
        const std::uint32_t shapeDraw = engine::sys::arc4random();
        addBlock(static_cast<int>(colorDraw % kBlockColorCount),
                 static_cast<int>(shapeDraw % kBlockShapeCount), slot);
    }
}

// --- the grid ---
// The grid model changes first; updateSquares() then makes the squares drawn follow it.

bool Game1010Layer::isInvalidBlockPos(const Block1010* piece, int x, int y) const {
    return !blockGrid_.fits(piece->box(), x, y);
}

void Game1010Layer::addBlockSmallItem(int colorIndex, int x, int y) {
    if (blockGrid_.putSquare(colorIndex, x, y))
        updateSquare(x, y);
}

void Game1010Layer::updateSquares() {
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y)
            updateSquare(x, y);
    }
}

void Game1010Layer::updateSquare(int x, int y) {
    Block1010SmallItem*& item = gridItems_[gridIndex(x, y)];
    const int color = blockGrid_.colorAt(x, y);
    if (item && item->getColorIndex() != color) {
        item->removeFromParent();
        item = nullptr;
    }
    if (color == kNoSquare || !grid_)
        return;
    if (!item) {
        auto made = Block1010SmallItem::create(color);
        if (!made)
            return;
        made->setPosition(cellCentre(x, y));
        made->setGridPosition(x, y);
        grid_->addChild(made);
        item = made.get();
    }
    if (blockGrid_.isFading(x, y) && !item->isRemoving()) {
        item->setRemoving(true);
        Block1010SmallItem* fading = item;
        item->runAction(engine::Sequence::create(
            {engine::Wait::create(blockGrid_.fadeStepAt(x, y) * kClearStepSeconds),
             engine::FadeOut::create(kClearStepSeconds),
             engine::CallFunc::create([this, fading] { onItemRemoved(fading); })}));
    }
}

bool Game1010Layer::viewMatchesModel() const {
    std::size_t drawn = 0;
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            const Block1010SmallItem* item = gridItems_[gridIndex(x, y)];
            const int color = blockGrid_.colorAt(x, y);
            if (color == kNoSquare) {
                if (item)
                    return false;
                continue;
            }
            if (!item || !grid_ || item->getParent() != grid_.get() ||
                item->getColorIndex() != color || item->isRemoving() != blockGrid_.isFading(x, y) ||
                item->getGridX() != x || item->getGridY() != y ||
                item->getPosition() != cellCentre(x, y))
                return false;
            ++drawn;
        }
    }
    std::size_t onGrid = 0;
    if (grid_) {
        for (const auto& child : grid_->getChildren())
            onGrid += dynamic_cast<const Block1010SmallItem*>(child.get()) != nullptr;
    }
    return onGrid == drawn;
}

void Game1010Layer::placeBlock(Block1010* piece, int x, int y) {
    RefPtr<Block1010> keep(piece);  // the tray drops it at the end
    const int placed = blockGrid_.place(piece->box(), piece->getColorIndex(), x, y);
    updateSquares();
    playSound("sounds/bubbleStick.mp3");
    // The placement's two scores may move the record and its banner flag: one write.
    engine::KeyValueStore::instance().batch([&] {
        addScore(placed);
        findMatchAndRemove(piece, x, y);
    });
    piece->removeFromParent();
}

void Game1010Layer::findMatchAndRemove(const Block1010* piece, int x, int y) {
    const int n = static_cast<int>(blockGrid_.startClear(piece->box(), x, y).size());
    updateSquares();
    addScore(clearPoints(n));
    isClearing_ = true;
    runAction(engine::Sequence::create({engine::Wait::create(clearCompletionDelay(n)),
                                        engine::CallFunc::create([this] { onItemAllRemoved(); })}));
    if (n >= 1)
        playSound("sounds/Good.wav");
}

// Does nothing for a single square; onItemAllRemoved() takes them all out together.
void Game1010Layer::onItemRemoved(engine::Node*) {}

void Game1010Layer::onItemAllRemoved() {
    isClearing_ = false;
    blockGrid_.removeFading();
    updateSquares();
    if (layerNext_ && layerNext_->getChildrenCount() == 0)
        generateNextRoundBlocks();
    saveData();
    judgeFail();
}

void Game1010Layer::addScore(int points) {
    score_ = saturatingAdd(score_, points);
    showScore();
    if (score_ <= highScore_)
        return;
    if (!store().hasShownBreakRecord()) {
        showInfo("text/Record-breaking.png");
        store().setHasShownBreakRecord(true);
    }
    highScore_ = score_;
    showHighScore();
    store().setHighScore(highScore_);
}

void Game1010Layer::judgeFail() {
    if (layerNext_) {
        for (const auto& child : layerNext_->getChildren()) {
            const auto* piece = dynamic_cast<const Block1010*>(child.get());
            if (piece && blockGrid_.fitsAnywhere(piece->box()))
                return;
        }
    }
    isGameOver_ = true;
    playSound("sounds/gameover-short.mp3");
    runAction(engine::Sequence::create(
        {engine::Wait::create(kGameOverDelay), engine::CallFunc::create([this] { popupFail(); })}));
}

void Game1010Layer::showInfo(const std::string& frameName) {
    auto frame = engine::FrameCatalog::instance().frame(frameName);
    if (!frame)
        return;
    auto banner = engine::Sprite::createWithSpriteFrame(frame);
    banner->setPosition(kBannerX, kBannerY);
    addChild(banner);
    engine::Sprite* shown = banner.get();
    // Fully opaque already: the fade only holds it.
    banner->runAction(
        engine::Sequence::create({engine::FadeIn::create(kBannerSeconds),
                                  engine::CallFunc::create([this, shown] { onRemoveMe(shown); })}));
}

void Game1010Layer::onRemoveMe(engine::Node* node) {
    node->removeFromParent();
}

// --- the saved game ---

void Game1010Layer::saveData() {
    // Each slot written once: its piece, or empty when its piece was placed.
    std::array<std::string, kTraySlotCount> tray;
    if (layerNext_) {
        for (const auto& child : layerNext_->getChildren()) {
            const auto* piece = dynamic_cast<const Block1010*>(child.get());
            if (piece && piece->getTrayIndex() >= 0 && piece->getTrayIndex() < kTraySlotCount)
                tray[piece->getTrayIndex()] =
                    blockPieceText(piece->getShapeIndex(), piece->getColorIndex());
        }
    }
    // One save, one write: a kill leaves this game or the one saved before, never a mix.
    engine::KeyValueStore::instance().batch([&] {
        store().setSavedScore(score_);
        // Squares of a clear under way (pause right after a placement) are saved as empty cells.
        store().setSavedMap(blockGrid_.savedMapText());
        for (int slot = 0; slot < kTraySlotCount; ++slot)
            store().setSavedNextBlock(slot, tray[slot]);
    });
    store().flush();
}

void Game1010Layer::readData() {
    score_ = store().getSavedScore();
    if (blockGrid_.loadMapText(store().getSavedMap())) {
        // Row by row from the bottom, as the map text lists them: the squares join the grid
        // picture, and so are drawn, in that order.
        for (int y = 0; y < kGridSize; ++y) {
            for (int x = 0; x < kGridSize; ++x)
                updateSquare(x, y);
        }
    }
    for (int slot = 0; slot < kTraySlotCount; ++slot) {
        if (const auto piece = parseBlockPieceText(store().getSavedNextBlock(slot)))
            addBlock(piece->colorIndex, piece->shapeIndex, slot);
    }
}

void Game1010Layer::clearSavedData() {
    engine::KeyValueStore::instance().batch([] {
        store().setSavedScore(0);
        store().setSavedMap("");
        store().setHasShownBreakRecord(false);
        for (int slot = 0; slot < kTraySlotCount; ++slot)
            store().setSavedNextBlock(slot, "");
    });
}

void Game1010Layer::playAgain() {
    // Must come before scene(), because the new layer reads the store while it loads.
    clearSavedData();
    engine::Runtime::instance().replaceScene(scene());
}

// --- the drag ---

bool Game1010Layer::onTouchBegan(engine::Touch& touch) {
    // One finger at a time: a second one must not take over the lifted piece and strand it.
    if (isClearing_ || draggingBlock_ || !layerNext_)
        return false;
    const Vec2 inTray = layerNext_->convertToNodeSpace(touch.getLocation());
    for (const auto& child : layerNext_->getChildren()) {
        auto* piece = dynamic_cast<Block1010*>(child.get());
        if (!piece || !piece->getTouchBox().containsPoint(inTray))
            continue;
        draggingBlock_ = piece;
        dragStartPosition_ = piece->getPosition();
        dragStartScale_ = piece->getScale();
        piece->setScale(gridScale_);
        // Lifted above the finger, so the player sees where it goes.
        const float height = piece->getBoundingBox().size.height;
        piece->setPosition(piece->getPosition() + Vec2(0, height / 2 + kDragLift));
        showDropPreview();
        return true;
    }
    return false;
}

void Game1010Layer::onTouchMoved(engine::Touch& touch) {
    if (!draggingBlock_)
        return;
    draggingBlock_->setPosition(draggingBlock_->getPosition() + touch.getLocation() -
                                touch.getPreviousLocation());
    showDropPreview();
}

std::pair<int, int> Game1010Layer::dropCellOf(const Block1010* piece) const {
    const Vec2 corner = piece->getBoundingBox().origin;
    const Vec2 inGrid =
        grid_ ? grid_->convertToNodeSpace(layerNext_->convertToWorldSpace(corner)) : corner;
    return {snapToCell(inGrid.x), snapToCell(inGrid.y)};
}

void Game1010Layer::showDropPreview() {
    const auto [x, y] = dropCellOf(draggingBlock_);
    dropPreview_.show(previewDrop(blockGrid_, draggingBlock_->box(), x, y));
}

void Game1010Layer::onTouchEnded(engine::Touch&) {
    if (!draggingBlock_)
        return;
    dropPreview_.clear();
    Block1010* piece = draggingBlock_;
    const auto [x, y] = dropCellOf(piece);
    if (!grid_ || isInvalidBlockPos(piece, x, y)) {
        returnDraggedBlock();
        return;
    }
    placeBlock(piece, x, y);
    draggingBlock_ = nullptr;
    dragStartPosition_ = Vec2();
}

void Game1010Layer::onTouchCancelled(engine::Touch&) {
    dropPreview_.clear();
    if (draggingBlock_)
        returnDraggedBlock();
}

// Needs a lifted piece. Clearing draggingBlock_ is what lets the next drag begin.
void Game1010Layer::returnDraggedBlock() {
    draggingBlock_->setPosition(dragStartPosition_);
    draggingBlock_->setScale(dragStartScale_);
    draggingBlock_ = nullptr;
    dragStartPosition_ = Vec2();
}

// --- buttons and the end of a game ---

void Game1010Layer::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    // Without a sender the tag is kNoTag, so only the click sounds.
    const int tag = sender ? sender->getTag() : engine::Node::kNoTag;
    playSound("sounds/button_click.wav");
    if (tag != kPauseTag)
        return;
    // Once the game is over the save may already have been cleared by the dialog's answer; saving
    // again would bring the lost game back.
    if (!isGameOver_)
        saveData();
    openPauseDialog();
}

void Game1010Layer::openPauseDialog() {
    addChild(PauseLayer::getLayer(), kDialogZOrder);
}

void Game1010Layer::onExit() {
    nextGame_ = {};
    engine::Layer::onExit();
}

void Game1010Layer::popupFail() {
    // A game ends after a placement, which scores: a game that passed the best before it was
    // resumed passes the best the layer started with again.
    showGameOver(this, this,
                 {.score = score_, .best = highScore_, .passedBest = score_ > bestAtStart_});
    nextGame_ = prepareAfterGameOver({.layouts = {kLayoutFile}});
}

// Both answers discard the finished game, but only kConfirm starts a new one; kCancel leaves this
// scene in place. Other indexes do nothing.
void Game1010Layer::onDialogButtonClicked(int index) {
    if (index == kConfirm) {
        clearSavedData();
        engine::Runtime::instance().replaceScene(scene());
    } else if (index == kCancel) {
        clearSavedData();
    }
}

void Game1010Layer::showScore() {
    if (lbScore_)
        lbScore_->setString(decimal(score_));
}

void Game1010Layer::showHighScore() {
    if (lbHighScore_)
        lbHighScore_->setString(decimal(highScore_));
}
