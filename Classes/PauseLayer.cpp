/*
 * Turns presses on the pause dialog into changed settings, a restart or a change of scene. Presses
 * arrive in one handler that chooses by the sender's tag, and answerBack takes the same path as
 * resume. The switches' state lives in GameData, and their titles are rewritten from it after each
 * change. A restart waits for a confirmation that answers to this object, while the way to the
 * menu is either immediate or a short timed sequence around an advertisement. The mode is looked
 * up through the parent, so it can be reached only once the dialog has been added to it.
 */
#include "PauseLayer.h"

#include <cstdint>

#include "MainScene.h"
#include "NoCoinsLayout.h"
#include "engine/action/Actions.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "screens/GameText.h"
#include "screens/ModeScreen.h"
#include "services/AudioManager.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

// Built on the first call and then shared by all pause dialogs. The names have to match those the
// layout binds.
const ScreenTable<PauseLayer>& PauseLayer::screenTable() {
    static const ScreenTable<PauseLayer> table{
        .members = {member("nodes", &PauseLayer::nodes_),
                    member("loadingAd", &PauseLayer::loadingAd_),
                    member("txtAd", &PauseLayer::txtAd_)},
        .selectors = {button("onButtonClicked", &PauseLayer::onButtonClicked)}};
    return table;
}

void PauseLayer::onScreenLoaded(engine::LayoutReader*) {
    if (nodes_) {
        for (const auto& child : nodes_->getChildren())
            localizeButton(dynamic_cast<engine::PushButton*>(child.get()));
    }
    // Comes after the loop so that the titles showing the current state are the last ones set on
    // the three switches.
    updateToggleButtons();
    auto* title = dynamic_cast<engine::Label*>(findDescendantByName(kTitleName));
    localizeLabel(title);
    drawSharp(title);
    if (txtAd_)
        txtAd_->setString(LocalizedString("pause_ad", nullptr));
}

void PauseLayer::onEnter() {
    BaseLayer::onEnter();
    if (engine::PushButton* tapSwitch = buttonWithTag(kTapTag)) {
        // Asked here and not in onScreenLoaded, because a dialog just read from its layout has no
        // parent yet. A parent that is no mode counts as one without the tap setting.
        const ModeScreen* mode = ModeScreen::of(getParent());
        const bool shown = mode && mode->usesTapSetting();
        tapSwitch->setVisible(shown);
        if (!shown && !rowsClosedUp_)
            closeUpTapRow(tapSwitch->getPosition().y);
        rowsClosedUp_ = rowsClosedUp_ || !shown;
    }
}

void PauseLayer::closeUpTapRow(float tapRowY) {
    // The rows above the tap switch's come down half a row and those below it go up half a row:
    // the rows keep one pitch apart, centred where the four rows were.
    const engine::PushButton* music = buttonWithTag(kMusicTag);
    // Takes the music row to be the one directly above the tap row. Without a music button the
    // pitch is 0 and no row moves.
    const float pitch = music ? music->getPosition().y - tapRowY : 0;
    for (const auto& child : nodes_->getChildren()) {
        if (child->getTag() == kTapTag)
            continue;
        const engine::Vec2 p = child->getPosition();
        // With the tap row at 100 and a pitch of 60, the row at 160 comes down to 130 and the row
        // at 40 goes up to 70, which are again 60 apart.
        child->setPosition(p.x, p.y > tapRowY ? p.y - pitch / 2 : p.y + pitch / 2);
    }
}

engine::PushButton* PauseLayer::buttonWithTag(int tag) const {
    // Null for an unbound "nodes", an absent tag or a child that is no push button, so callers
    // have one case to test.
    return nodes_ ? dynamic_cast<engine::PushButton*>(nodes_->getChildByTag(tag)) : nullptr;
}

void PauseLayer::setSwitchTitle(int tag, bool on, const char* onKey, const char* offKey) {
    if (engine::PushButton* button = buttonWithTag(tag))
        button->setTitleForState(LocalizedString(on ? onKey : offKey, nullptr),
                                 engine::ControlState::Normal);
}

void PauseLayer::updateToggleButtons() {
    const GameData& data = *GameData::getInstance();
    setSwitchTitle(kMusicTag, data.isMusicOn(), "pause_music_on", "pause_music_off");
    setSwitchTitle(kSoundTag, data.isSoundOn(), "pause_sound_on", "pause_sound_off");
    setSwitchTitle(kTapTag, data.isSingleTap(), "pause_tap_single", "pause_tap_double");
}

void PauseLayer::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    AudioManager::getInstance()->playSound("sounds/button_click.wav");
    GameData& data = *GameData::getInstance();
    switch (sender ? sender->getTag() : engine::Node::kNoTag) {
        case kResumeTag:
            // This may drop the last reference to the dialog, so no member is touched afterwards.
            removeFromParent();
            break;
        case kMusicTag:
            // The setting is stored first, since both the titles and the choice between playing
            // and stopping read it back.
            data.setMusicOn(!data.isMusicOn());
            updateToggleButtons();
            if (data.isMusicOn())
                AudioManager::getInstance()->playMusic("sounds/game_music.mp3", true);
            else
                AudioManager::getInstance()->stopMusic();
            break;
        case kSoundTag:
            data.setSoundOn(!data.isSoundOn());
            updateToggleButtons();
            break;
        case kTapTag:
            data.setSingleTap(!data.isSingleTap());
            updateToggleButtons();
            break;
        case kRestartTag: {
            RefPtr<NoCoinsLayout> confirm = NoCoinsLayout::getLayer();
            confirm->setContent(LocalizedString("pause_restart_alert", nullptr));
            confirm->setDialogDelegate(this);
            addChild(confirm, kConfirmZ);
            break;
        }
        case kMainMenuTag:
            goToMainMenu();
            break;
        default:
            break;
    }
}

void PauseLayer::answerBack() {
    // On the way to the menu behind an advertisement the game is left already.
    if (loadingAd_ && loadingAd_->isVisible())
        return;
    onButtonClicked(buttonWithTag(kResumeTag), engine::ControlEvent::TouchUpInside);
}

void PauseLayer::goToMainMenu() {
    const auto now = static_cast<std::int32_t>(engine::sys::time(nullptr));
    GameData& data = *GameData::getInstance();
    // In 64 bits: a damaged stored time must not overflow the difference.
    const std::int64_t sinceLastAd =
        static_cast<std::int64_t>(now) - static_cast<std::int64_t>(data.getLastShowAdTime());
    // Exactly 180 seconds still goes straight to the menu, and 181 is the first difference that
    // shows an advertisement. A clock set back gives a negative difference and also skips it.
    if (!AdHelper::isInterstitialReady() || sinceLastAd <= kAdIntervalSeconds) {
        showMainScene();
        return;
    }
    // Stored before the host is asked, so the interval runs from this press whatever the host then
    // does.
    data.setLastShowAdTime(now);
    if (loadingAd_)
        loadingAd_->setVisible(true);
    // The menu's pictures are read while the advertisement is on its way.
    menuAhead_ = engine::Preparation::instance().request({{.layouts = {MainScene::kLayoutFile}}});
    // The host is asked after 0.5 seconds and the scene changes at about 0.6, without waiting for
    // any answer about the advertisement.
    runAction(engine::Sequence::create({engine::Wait::create(kAdLeadSeconds),
                                        engine::CallFunc::create([this] { showAd(); }),
                                        engine::Wait::create(kAdTailSeconds),
                                        engine::CallFunc::create([this] { showMainScene(); })}));
}

void PauseLayer::showAd() {
    HostBridge::getInstance()->sendMessage("showScreenAd");
}

void PauseLayer::showMainScene() {
    engine::Runtime::instance().replaceScene(MainScene::scene());
}

void PauseLayer::onDialogButtonClicked(int index) {
    if (index != DialogDelegate::kConfirm)
        return;
    if (ModeScreen* mode = ModeScreen::of(getParent()))
        mode->restartFromPause();
}
