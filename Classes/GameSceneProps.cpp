// GameScene: the buttons, the props (bomb, colour change, refresh) and the coins.
#include <algorithm>

#include "AlertLayout.h"
#include "GameScene.h"
#include "NoCoinsLayout.h"
#include "classic/FormatText.h"
#include "classic/StarLook.h"
#include "engine/action/Actions.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "services/AudioManager.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

using namespace engine;
using namespace star_look;

namespace {

// Tags 10 to 12 are handled as one range, so 11 works without a name here. A new button outside
// the continue offer needs a number from 0 to 9, or onButtonClicked() drops it.
enum ButtonTag {
    kPauseTag = 0,
    kCoinsTag = 1,
    kBombTag = 2,
    kColourTag = 3,
    kRefreshTag = 4,
    kMoreCoinsTag = 5,
    kNewGameTag = 10,
    kVideoContinueTag = 12,
};
// Has to stay outside 0 .. kNumGemColours - 1, because onPropItemClicked() uses those tags
// directly as the new colour.
constexpr int kPickerCancelTag = 9;
constexpr int kPickerPointerTag = 1;
// Values of selectedProp_. They must not be negative, since the buttons read selectedProp_ < 0 as
// "no prop chosen".
constexpr int kBomb = 1;
constexpr int kColourChange = 2;
constexpr float kDesignWidth = 320;

void playSound(const char* file) {
    AudioManager::getInstance()->playSound(file);
}

// Fade out 1 s, fade in 1 s, again and again: a prop waiting for its tap.
RefPtr<Action> waitingBlink() {
    return RepeatForever::create(Sequence::create({FadeOut::create(1.0), FadeIn::create(1.0)}));
}

}  // namespace

void GameScene::onButtonClicked(Node* sender, ControlEvent) {
    const int tag = sender ? sender->getTag() : Node::kNoTag;
    // Passed on before the isGameOver_ check below: createGameOver() has set that flag long before
    // the offer shows, so behind the check its buttons would be dead.
    if (tag >= kNewGameTag && tag <= kVideoContinueTag) {
        onContinueGameButtonClicked(sender);  // plays the click itself, once
        return;
    }
    playSound("sounds/button_click.wav");
    if (tag < 0 || tag > 9 || isGameOver_)
        return;
    const bool enoughCoins = GameData::getInstance()->getCoins() >= kCoinsPerProp;
    switch (tag) {
        case kPauseTag:
            // Saved before the dialog opens, so the store already holds the run whichever way the
            // player leaves from there.
            save();
            openPauseDialog();
            break;
        case kCoinsTag:
            showNoCoinsDialog();
            break;
        case kBombTag:
            if (!enoughCoins) {
                showNoCoinsDialog();
            } else if (selectedProp_ < 0) {
                // Choosing a prop costs nothing yet. The bomb is charged in tapWithProp() once it
                // hits a star, the colour change in onPropItemClicked() once a colour is picked.
                resetAllStarSprite();
                selectedProp_ = kBomb;
                sender->runAction(waitingBlink());
            }
            break;
        case kColourTag:
            if (isPropPickerShown_)
                break;
            if (!enoughCoins) {
                showNoCoinsDialog();
            } else if (selectedProp_ < 0) {
                selectedProp_ = kColourChange;
                // No star is chosen yet; the next tap on one sets the index in tapWithProp().
                propTargetIndex_ = -1;
                sender->runAction(waitingBlink());
            }
            break;
        case kRefreshTag:
            if (!enoughCoins)
                showNoCoinsDialog();
            else if (selectedProp_ < 0)
                refreshColours();
            break;
        case kMoreCoinsTag:
            playSound("sounds/button_click.wav");
            showNoCoinsDialog();
            break;
        default:
            break;
    }
}

void GameScene::stopBlinking(Node* node) {
    if (!node)
        return;
    // Stopping a fade halfway leaves the node half transparent, so the opacity has to be restored
    // after the actions are gone.
    node->stopAllActions();
    node->setOpacity(255);
}

// The bomb does its work within this one tap. The colour change merely marks the star and opens
// the picker; its second half is onPropItemClicked().
void GameScene::tapWithProp(int index) {
    Sprite* star = starPicture(index);
    if (selectedProp_ == kBomb) {
        // A miss charges nothing and keeps the bomb selected, so the next tap can try again.
        if (!star) {
            showToast(LocalizedString("game_prop_bomb_hint", nullptr), 1.0f);
            return;
        }
        removePicture(board_.removeStar(index));
        addScore(5);
        // Coins spent with 1 as the second argument are followed by updateCoins() by hand, as
        // onCoinsChanged() redraws the label for reason 2 alone.
        GameData::getInstance()->addCoins(-kCoinsPerProp, 1);
        updateCoins();
        playSound("sounds/bubbleStick.mp3");
        selectedProp_ = -1;
        if (nodeTop_)
            stopBlinking(nodeTop_->getChildByTag(kBombTag));
        return;
    }
    resetAllStarSprite();
    // An empty cell leaves the colour change selected and unpaid, still waiting for a star.
    if (!star)
        return;
    star->runAction(blinkForever());
    // closeColourPicker() finds the blinking star through this index; without it the blink would
    // go on after the picker closes.
    propTargetIndex_ = index;
    placeColourPicker(star);
    if (layerProp_)
        layerProp_->setVisible(true);
    isPropPickerShown_ = true;
    if (nodeTop_)
        stopBlinking(nodeTop_->getChildByTag(kColourTag));
}

void GameScene::placeColourPicker(Sprite* star) {
    if (!layerProp_ || !star->getParent())
        return;
    const Vec2 world = star->getParent()->convertToWorldSpace(star->getPosition());
    const Rect box = star->getBoundingBox();
    const float x = world.x + box.size.width / 2;
    const float y = world.y + box.size.height + 5;
    const float hw = layerProp_->getContentSize().width / 2;
    // Keeps the picker's x between half its width and the screen's width less that half. A picker
    // 200 wide gives 100 .. 220, so a star whose x comes out at 36 puts it at 100. For one 400
    // wide the two limits would be 200 and 120; min and max swap them, as std::clamp needs low <=
    // high.
    const float low = std::min(hw, kDesignWidth - hw);
    const float high = std::max(hw, kDesignWidth - hw);
    const Node* parent = layerProp_->getParent();
    const Vec2 placed = parent ? parent->convertToNodeSpace({std::clamp(x, low, high), y})
                               : Vec2{std::clamp(x, low, high), y};
    layerProp_->setPosition(placed);
    if (Node* pointer = layerProp_->getChildByTag(kPickerPointerTag)) {
        // Uses the unclamped x, so the pointer still aims at the star when the picker was pushed
        // inwards. The layer must be at its new position first, because the conversion depends on
        // it.
        const Vec2 local = layerProp_->convertToNodeSpace({x, y});
        pointer->setPosition(local.x, pointer->getPosition().y);
    }
}

void GameScene::onPropItemClicked(MenuItem* item) {
    playSound("sounds/button_click.wav");
    if (!item || !isPropPickerShown_)
        return;
    const int tag = item->getTag();
    if (tag != kPickerCancelTag) {
        Sprite* star = starPicture(propTargetIndex_);
        // A missing star or a tag that is no colour returns without a charge and leaves the picker
        // open.
        if (!star || tag < 0 || tag >= kNumGemColours)
            return;
        stopBlinking(star);
        // The board's colour and the picture are changed together; later taps group stars by the
        // board's value, while the player sees the frame.
        board_.setColour(propTargetIndex_, tag);
        star->setSpriteFrame(starFrame(tag));
        GameData::getInstance()->addCoins(-kCoinsPerProp, 1);
        updateCoins();
        playSound("sounds/bubbleStick.mp3");
    }
    closeColourPicker();
}

void GameScene::closeColourPicker() {
    // Has to come before propTargetIndex_ is cleared below, since the star is looked up through
    // it.
    stopBlinking(starPicture(propTargetIndex_));
    if (layerProp_)
        layerProp_->setVisible(false);
    isPropPickerShown_ = false;
    selectedProp_ = -1;
    propTargetIndex_ = -1;
}

void GameScene::refreshColours() {
    resetAllStarSprite();
    for (int col = 0; col < kBoardWidth; ++col) {
        for (int row = 0; row < kBoardHeight; ++row) {
            const int index = col + kBoardWidth * row;
            // Empty cells hold no valid colour and are skipped, so the shape of the board stays
            // and just the colours change.
            const int colour = board_.boardTypes()[index];
            if (colour < 0 || colour >= kNumGemColours)
                continue;
            // Drawn without regard to the old colour, so a star may keep the one it had.
            const int fresh = static_cast<int>(sys::arc4random() % kNumGemColours);
            board_.setColour(index, fresh);
            Sprite* star = starPicture(index);
            if (!star)
                continue;
            star->setSpriteFrame(starFrame(fresh));
            star->setOpacity(0);
            star->setScale(0.5f);
            // Scales the random number to a delay from 0.1 s to just under 0.4 s: a draw of
            // 1073741824 is half the range and gives 0.5 * 0.3 + 0.1 = 0.25 s. The stars therefore
            // pop in scattered, not as one block.
            const double delay = static_cast<double>(sys::rand()) / 2147483648.0 * 0.3 + 0.1;
            star->runAction(Sequence::create(
                {Wait::create(delay),
                 Spawn::create({FadeIn::create(0.25), ScaleTo::create(0.25, 1.0f)})}));
        }
    }
    // One charge for the whole board, outside the loops.
    GameData::getInstance()->addCoins(-kCoinsPerProp, 1);
    updateCoins();
    playSound("sounds/bubbleStick.mp3");
}

void GameScene::showNoCoinsDialog() {
    GameData& data = *GameData::getInstance();
    const int coins = data.getCoins();
    // The video is offered with up to 20 coins and while the counter is 0 or 1, so two videos can
    // be started before resetRun() sets it back. Otherwise a plain message shows the balance.
    if (AdHelper::isRewardedVideoReady() && data.getSessionCoinsRewardCount() <= 1 && coins <= 20) {
        RefPtr<NoCoinsLayout> offer = NoCoinsLayout::getLayer();
        offer->setContent(formatText(LocalizedString("reward_ad_coins_content", nullptr),
                                     {coins, kCoinsPerVideo}));
        offer->setDialogDelegate(this);
        addChild(offer, 100);
    } else {
        RefPtr<AlertLayout> alert = AlertLayout::getLayer();
        alert->setContent(formatText(LocalizedString("no_coins_content", nullptr), {coins}));
        addChild(alert, 100);
    }
}

void GameScene::onDialogButtonClicked(int button) {
    if (button != 0)
        return;
    HostBridge& host = *HostBridge::getInstance();
    // The continue offer's video uses the same group and callback name. Clearing the group first
    // leaves one handler, so the reward goes to the request made last.
    host.removeCallbacks(kRewardGroup);
    host.addCallback(kRewardGroup, kRewardCallback, this,
                     [this](const HostParameters&) { onAdVideoCoinsRewarded(); });
    host.sendMessage("startRewardVideo");
    GameData& data = *GameData::getInstance();
    // Counts the video when it is started, not when it is rewarded, so one broken off uses up an
    // offer too.
    data.setSessionCoinsRewardCount(data.getSessionCoinsRewardCount() + 1);
}

void GameScene::onAdVideoCoinsRewarded() {
    // Unregistered before paying, so a repeated report for the same video does not pay again.
    HostBridge::getInstance()->removeCallbacks(kRewardGroup);
    GameData::getInstance()->addCoins(kCoinsPerVideo, 1);
    updateCoins();
}

void GameScene::updateCoins() {
    setText(lblCoins_.get(), formatText("%d", {GameData::getInstance()->getCoins()}));
}

void GameScene::addCoins(int delta) {
    GameData::getInstance()->addCoins(delta, 1);
}

void GameScene::onCoinsChanged(int, int reason) {
    if (reason == 2)
        updateCoins();
}
