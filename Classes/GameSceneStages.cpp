// GameScene: a new run or a resumed one, stages, the score, the end show, saving, the continue
// offer and the toast.
#include <algorithm>

#include "AlertLayout.h"
#include "GameScene.h"
#include "MainScene.h"
#include "PauseLayer.h"
#include "classic/BoardString.h"
#include "classic/ClassicKeys.h"
#include "classic/FormatText.h"
#include "classic/StageRules.h"
#include "classic/StarLook.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/resources/Language.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "services/AudioManager.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"
#include "services/SaturatingMath.h"

using namespace engine;
using namespace star_look;

namespace {

// Ads and rating requests wait for a score above this.
constexpr int kAdScore = 6000;
constexpr int kSecondsBetweenAds = 240;

KeyValueStore& store() {
    return KeyValueStore::instance();
}

int now() {
    return static_cast<int>(sys::time(nullptr));
}

void playSound(const char* file) {
    AudioManager::getInstance()->playSound(file);
}

std::string localized(const char* key, std::initializer_list<int> numbers) {
    return formatText(LocalizedString(key, nullptr), numbers);
}

}  // namespace

void GameScene::runSequence(const std::string& name) {
    // The stages advance through onSequenceCompleted(), so without a player the chain from one
    // stage to the next stops here.
    if (player_)
        player_->runSequence(name);
}

// The high score and the coins outlive a run and are left alone. Clearing the award's mark lets
// the new run earn the record award again.
void GameScene::resetRun() {
    GameData& data = *GameData::getInstance();
    store().setInt(kStageKey, 0);
    data.setScore(0);
    store().setBool(kSavedKey, false);
    store().setBool(kNewHighScoreAwardedKey, false);
    data.setSessionContinueAwarded(false);
    data.setSessionCoinsRewardCount(0);
}

void GameScene::startRunOrResume() {
    GameData& data = *GameData::getInstance();
    // createGameOver() sets the fail mark and a continue clears it. If it is still set here, the
    // player left a failed stage without continuing, and the run starts over even when a resume
    // was asked for.
    store().batch([this] {
        if (store().getBool(kFailKey, false) || !isResume_)
            resetRun();
        store().setBool(kFailKey, false);
    });
    highScore_ = data.getHighScore();
    // Read after the batch, so a reset is already seen, and before initStage(), which stores
    // score_ as the stage's opening score.
    score_ = data.getScore();
    // A damaged store could hold a negative stage; it counts as the first.
    stage_ = std::max(0, store().getInt(kStageKey, 0));
    // A failed run is marked as not saved, so a continue takes the initStage() path below: a fresh
    // board with the stored stage and score.
    const bool saved = store().getBool(kSavedKey, false);
    const BoardCells cells = boardFromString(store().getString(kBoardKey, ""));
    // A text without a single star (empty, or damaged past reading) is no board to play on.
    const bool hasStar =
        std::any_of(cells.begin(), cells.end(), [](int colour) { return colour >= 0; });
    if (saved && isResume_ && hasStar)
        rebuildBoard(cells);
    else
        initStage(stage_);
    setText(lblHighScore_.get(), formatText("%d", {highScore_}));
    setText(lblScore_.get(), formatText("%d", {score_}));
    scheduleStep();
}

// Stages count from 0 but are shown from 1. For stage 0 the top line shows 1 with the target of
// stage 0, while the splash labels get 2 and the target of stage 1. They are filled one stage
// ahead because "NewStage" plays before initStage() runs for that stage.
void GameScene::setStageLabels(int stage) {
    setText(lblStage_.get(), formatText("%d", {saturatingAdd(stage, 1)}));
    setText(lblTarget_.get(), formatText("%d", {getStageTarget(stage)}));
    setText(lblNewStageLevel_.get(), localized("game_splash_stage", {saturatingAdd(stage, 2)}));
    setText(lblNewStageTarget_.get(),
            localized("game_splash_target", {getStageTarget(saturatingAdd(stage, 1))}));
}

void GameScene::initStage(int stage) {
    // The disabled button also blocks save(), so a board still being filled is not written as the
    // run.
    if (btnPause_)
        btnPause_->setEnabled(false);
    isStagePassed_ = isStageRunning_ = isGameOver_ = isTargetReached_ = false;
    board_.startFill();
    // The score both continues return to. A stage entered with 2500 and failed at 3100 is played
    // again from 2500.
    store().setInt(kStageInitScoreKey, score_);
    sys::srand(static_cast<unsigned int>(sys::time(nullptr)));
    setStageLabels(stage);
    setupBoard();
    isStageRunning_ = true;
}

// Puts the stars down where they rest, without the fall of a new stage. The opening score in the
// store is left as it was, because score_ is by now a value from the middle of the stage.
void GameScene::rebuildBoard(const BoardCells& cells) {
    isStageRunning_ = false;
    isGameOver_ = false;
    sys::srand(static_cast<unsigned int>(sys::time(nullptr)));
    setStageLabels(stage_);
    setupBoard();
    for (int i = 0; i < kNumTotalGems; ++i) {
        const int colour = cells[i];
        if (colour < 0)
            continue;
        // Stars stack from row 0 up: a damaged text with a hole in a column cannot leave a star
        // floating above an empty cell.
        const int col = i % kBoardWidth;
        const float x = static_cast<float>(col * kGemSize);
        // The height is read before stackStar() adds to the column: in a column already holding
        // two stars, the next lands at 2 * kGemSize.
        const float y = static_cast<float>(board_.columnHeights()[col] * kGemSize);
        board_.stackStar(col, colour, addStarPicture(colour, x, y));
    }
    isStageRunning_ = true;
    board_.finishFill();
    // Enabling the button also allows save() again, so it waits until the board is complete.
    if (btnPause_)
        btnPause_->setEnabled(true);
}

void GameScene::addScore(int points) {
    score_ = saturatingAdd(score_, points);
    setText(lblScore_.get(), formatText("%d", {score_}));
    // The flag lets the fanfare play once a stage; initStage() clears it.
    if (score_ >= getStageTarget(stage_) && !isTargetReached_) {
        runSequence("FinisStage");
        playSound("sounds/finish-stage.wav");
        isTargetReached_ = true;
    }
    // Equalling the record is not beating it.
    if (score_ <= highScore_)
        return;
    highScore_ = score_;
    GameData& data = *GameData::getInstance();
    bool awarded = false;
    // The record, the award's mark and its coins land together: a kill between them must not
    // pay the award twice or lose it.
    store().batch([&] {
        // Must read the stored record before setHighScore() overwrites it, or a first run would no
        // longer be recognised by its 0.
        if (data.getHighScore() == 0)
            store().setBool(kNewHighScoreAwardedKey, true);  // a first run earns no award
        data.setHighScore(highScore_);
        // Every further point in the same run beats the record again; this mark keeps the award to
        // one a run until resetRun() clears it.
        if (!store().getBool(kNewHighScoreAwardedKey, false)) {
            store().setBool(kNewHighScoreAwardedKey, true);
            data.addCoins(kRecordAward, 2);
            awarded = true;
        }
    });
    setText(lblHighScore_.get(), formatText("%d", {highScore_}));
    if (awarded) {
        updateCoins();
        playSound("sounds/finish-stage.wav");
        showRecordAward();
    }
}

void GameScene::showRecordAward() {
    RefPtr<AlertLayout> alert = AlertLayout::getLayer();
    alert->setContent(localized("game_break_award", {kRecordAward}));
    // The tag lets onFinalScoreAniFinished() find this message and take it away before the stage's
    // result is shown.
    addChild(alert, 100, kRecordAlertTag);
    const Size visible = Runtime::instance().getVisibleSize();
    RefPtr<Sprite> banner = Sprite::createWithFrameName("text/Record-breaking.png");
    banner->setPosition(visible.width / 2, visible.height / 2);
    // Grows from nothing in 1 s, stays 3 s and removes itself, at z-order 200 above the message at
    // 100.
    banner->setScale(0);
    addChild(banner, 200);
    banner->runAction(
        Sequence::create({ScaleTo::create(1.0, 1.0f), Wait::create(3.0), RemoveSelf::create()}));
}

// Judges the stage at once, then starts a show that runs by callbacks: this fade,
// updateGameOver(), onClearResultEnd() and onFinalScoreAniFinished(), where the bonus reaches the
// score and the result is announced.
void GameScene::createGameOver() {
    isGameOver_ = true;
    if (btnPause_)
        btnPause_->setEnabled(false);
    // A picker opened while stars were falling could only charge for a colour that changes
    // nothing now, or for a star of the next stage: it closes as on cancel.
    if (isPropPickerShown_)
        closeColourPicker();
    leftGems_.clear();
    // Row 0 is the bottom, so the list runs from the top row down and from left to right.
    // updateGameOver() hides the stars in this order.
    for (int row = kBoardHeight - 1; row >= 0; --row) {
        for (int col = 0; col < kBoardWidth; ++col) {
            const int colour = board_.getGemType(col, row);
            if (colour >= 0 && colour < kNumGemColours)
                leftGems_.push_back(col + kBoardWidth * row);
        }
    }
    const int left = static_cast<int>(leftGems_.size());
    // The bonus counts towards the target although score_ gets it later: with a score of 900, a
    // bonus of 200 and a target of 1000 the stage is passed.
    if (saturatingAdd(score_, stageBonus(left)) < getStageTarget(stage_)) {
        // Flushed at once, so closing the app during the end show does not undo the failure; the
        // next start finds the mark and begins a new run.
        store().setBool(kFailKey, true);
        store().flush();
    } else {
        const int passed = stage_;
        stage_ = saturatingAdd(stage_, 1);
        isStagePassed_ = true;
        // The stored level is the furthest stage reached. With 4 stored, passing stage 4 raises it
        // to 5, while passing stage 2 again leaves it alone.
        if (passed >= GameData::getInstance()->getMaxLevel())
            GameData::getInstance()->setMaxLevel(stage_);
    }
    if (!layerFinish_ || layerFinish_->isVisible())
        return;
    layerFinish_->setVisible(true);
    layerFinish_->setOpacity(0);
    layerFinish_->runAction(
        Sequence::create({FadeIn::create(2.0), CallFunc::create([this] { updateGameOver(); })}));
    setText(lbLeftCount_.get(), localized("game_left_count", {left}));
    bonusScore_ = stageBonus(left);
    setText(lbBonusScore_.get(), localized("game_award_score", {bonusScore_}));
    for (int index : leftGems_) {
        if (Sprite* star = starPicture(index))
            star->runAction(Blink::create(1.0, 3));
    }
}

void GameScene::updateGameOver() {
    const int count = static_cast<int>(leftGems_.size());
    double lastDelay = 0;
    for (int i = 0; i < count; ++i) {
        // The first eight stars go one after another at 0, 0.1 .. 0.7 s, the rest together at 0.8
        // s, so a full board does not drag out the show. Three stars end it at 0.2 + 0.1 = 0.3 s,
        // twenty at 0.9 s.
        const double delay = i <= 7 ? 0.1 * i : 0.8;
        lastDelay = delay;
        Sprite* star = starPicture(leftGems_[i]);
        if (i == 8)
            playHideSound();
        if (!star)
            continue;
        if (i <= 7) {
            star->runAction(Sequence::create({Wait::create(delay), Hide::create(),
                                              CallFunc::create([this] { playHideSound(); })}));
        } else {
            star->runAction(Sequence::create({Wait::create(delay), Hide::create()}));
        }
    }
    // Runs on the screen and not on a star, so the show goes on even when no star was left; it
    // then ends after 0.1 s.
    runAction(Sequence::create(
        {Wait::create(lastDelay + 0.1), CallFunc::create([this] { onClearResultEnd(); })}));
}

void GameScene::playHideSound() {
    playSound("sounds/bubbleStick.mp3");
}

void GameScene::onClearResultEnd() {
    if (layerFinish_)
        layerFinish_->setVisible(false);
    const std::string text = localized("game_award_score", {bonusScore_});
    RefPtr<Label> bonus = device::language() == Language::Arabic
                              ? Label::createWithSystemFont(text, "Arial", 16)
                              : Label::createWithBitmapFont(kWhiteFont, text);
    // The label is a child of this screen, so the layout label's place is converted to it. Fixed
    // points stand in when the layout lacks the label.
    bonus->setPosition(lbBonusScore_ ? positionIn(this, lbBonusScore_.get()) : Vec2{160, 240});
    addChild(bonus, 20);
    const Vec2 target = lblScore_ ? positionIn(this, lblScore_.get()) : Vec2{160, 440};
    // Blinks for 2 s and flies to the score for 1 s. The points are added on arrival, so the
    // number changes when the label reaches it.
    bonus->runAction(Sequence::create(
        {Blink::create(2.0, 5),
         Spawn::create({EaseBackOut::create(MoveTo::create(1.0, target)),
                        EaseBackOut::create(ScaleTo::create(1.0, 1.0f))}),
         CallFunc::create([this](Node* label) { onFinalScoreAniFinished(label); })}));
    // The lists of indices and of unowned picture pointers are dropped before boardNode_ releases
    // the sprites, so nothing here keeps pointing at a freed one.
    leftGems_.clear();
    board_.forgetPictures();
    pictures_.clear();
    if (boardNode_)
        boardNode_->removeAllChildren();
}

void GameScene::onFinalScoreAniFinished(Node* label) {
    if (label)
        label->removeFromParent();
    addScore(bonusScore_);
    // Comes after addScore(), because the bonus itself may have broken the record and opened this
    // message just now.
    if (Node* alert = getChildByTag(kRecordAlertTag))
        alert->removeFromParent();
    if (isStagePassed_) {
        isStageRunning_ = false;
        runSequence("Win");
        playSound("sounds/win.wav");
    } else {
        isFailShowing_ = true;
        runSequence("GameOver");
        playSound("sounds/gameover-short.mp3");
        store().batch([this] {
            // The board has been played out, so there is nothing to resume; a continue gets a new
            // one.
            store().setBool(kSavedKey, false);
            GameData::getInstance()->setLastScore(score_);
        });
    }
    scheduleStep();
}

void GameScene::showNewStage() {
    runSequence("NewStage");
    playSound("sounds/info_swoop_in1.wav");
}

// Moves the game on by the name of the sequence that ended: "Win" leads to "NewStage", which leads
// to the next initStage(), and "GameOver" leads to the continue offer. Renaming a sequence in the
// layout breaks the chain without an error.
void GameScene::onSequenceCompleted(const std::string& name) {
    GameData& data = *GameData::getInstance();
    HostBridge& host = *HostBridge::getInstance();
    if (name == "Win") {
        const int time = now();
        double wait = 0.2;
        // An ad needs both the record and this run's score above 6000 and more than 240 s since
        // the last one: after 240 s it still waits, after 241 s it may show. When one of these
        // fails, a record above 6000 leads to the rating request instead, so the two do not come
        // together.
        if (data.getHighScore() > kAdScore && score_ > kAdScore &&
            AdHelper::isInterstitialReady() &&
            saturatingSubtract(time, data.getLastShowAdTime()) > kSecondsBetweenAds) {
            data.setLastShowAdTime(time);
            host.sendMessage("showScreenAd");
            wait = 0.4;
        } else if (data.getHighScore() > kAdScore) {
            host.sendMessage("startRateInApp");
            wait = 0.4;
        }
        runAction(
            Sequence::create({Wait::create(wait), CallFunc::create([this] { showNewStage(); })}));
    } else if (name == "NewStage") {
        // createGameOver() has already raised stage_, so this is the stage the splash just
        // announced.
        initStage(stage_);
        if (lblTarget_)
            lblTarget_->runAction(Blink::create(2.0, 6));
        // Fetched now, so that an ad can be ready by the end of this stage.
        if (!AdHelper::isInterstitialReady())
            host.sendMessage("loadScreenAd");
        if (!AdHelper::isRewardedVideoReady())
            AdHelper::loadRewardedVideo();
    } else if (name == "GameOver") {
        // The continue offer leads to the menu (a new run) or to this screen again.
        afterFail_ = engine::Preparation::instance().request(
            {{.layouts = {MainScene::kLayoutFile}}, {.layouts = {kLayoutFile}}});
        if (AdHelper::isInterstitialReady()) {
            host.sendMessage("showScreenAd");
            // This ad has no score or time limit of its own, but noting its time delays the next
            // one after a "Win".
            data.setLastShowAdTime(now());
        }
        runAction(
            Sequence::create({Wait::create(0.5), CallFunc::create([this] { showFailDialog(); })}));
    }
}

void GameScene::save() {
    // The pause button stands for "the board may be saved": initStage() and createGameOver()
    // disable it, so a pause or a switch to the background during the filling or the end show
    // writes nothing.
    if (!btnPause_ || !btnPause_->isEnabled())
        return;
    GameData& data = *GameData::getInstance();
    // One save, one write: a kill leaves this run or the one saved before, never a mix.
    store().batch([&] {
        data.setScore(score_);
        data.setLastScore(score_);
        data.setHighScore(highScore_);
        store().setInt(kStageKey, stage_);
        const bool playable = board_.isBoardFull() && !isGameOver_;
        store().setString(kBoardKey, playable ? boardToString(board_.landedTypes()) : "");
        store().setBool(kSavedKey, true);
    });
    // Written out immediately, as the app may be ended while in the background without another
    // chance.
    store().flush();
}

void GameScene::showFailDialog() {
    if (!layerContinue_)
        return;
    if (Node* video = layerContinue_->getChildByTag(12)) {
        // The video continue is granted once a run: onAdVideoRewarded() sets the mark and
        // resetRun() clears it. The coin continue has no such limit.
        video->setVisible(AdHelper::isRewardedVideoReady() &&
                          !GameData::getInstance()->isSessionContinueAwarded());
    }
    // What the stage asked for and what the player reached, under the question.
    if (auto* line = dynamic_cast<Label*>(layerContinue_->getChildByName(kContinueTargetName)))
        line->setString(localized("game_continue_target", {getStageTarget(stage_), score_}));
    runSequence("ShowContinue");
}

void GameScene::onContinueGameButtonClicked(Node* button) {
    playSound("sounds/button_click.wav");
    GameData& data = *GameData::getInstance();
    const int tag = button ? button->getTag() : Node::kNoTag;
    if (tag == 12) {
        HostBridge& host = *HostBridge::getInstance();
        // Replaces a coin video's handler that may still be registered in the shared group, so
        // this reward continues the run instead of paying coins.
        host.removeCallbacks(kRewardGroup);
        host.addCallback(kRewardGroup, kRewardCallback, this,
                         [this](const HostParameters&) { onAdVideoRewarded(); });
        host.sendMessage("startRewardVideo", HostParameters{});
        // Prevents a second request from the same offer. The coin continue and the new game remain
        // if the video brings no reward.
        button->setVisible(false);
    } else if (tag == 11) {
        if (data.getCoins() < kCoinsPerContinue) {
            showNoCoinsDialog();
            return;
        }
        // The payment and the cleared fail mark are stored together, so a kill cannot take the
        // coins and still lose the run. It must be done before scene(true), whose screen starts
        // from these values.
        store().batch([&] {
            data.setScore(store().getInt(kStageInitScoreKey, 0));
            store().setBool(kFailKey, false);
            data.addCoins(-kCoinsPerContinue, 1);
        });
        Runtime::instance().replaceScene(scene(true));
    } else if (tag == 10) {
        // The fail mark may stay set here; startRunOrResume() clears it when the next run starts.
        store().batch([this] { resetRun(); });
        showMainMenu();
    }
}

void GameScene::onAdVideoRewarded() {
    // The handler captures this screen, so it is removed before the scene that owns it is
    // replaced.
    HostBridge::getInstance()->removeCallbacks(kRewardGroup);
    store().batch([] {
        GameData::getInstance()->setSessionContinueAwarded(true);
        GameData::getInstance()->setScore(store().getInt(kStageInitScoreKey, 0));
        store().setBool(kFailKey, false);
    });
    Runtime::instance().replaceScene(scene(true));
}

void GameScene::showToast(const std::string& text, float f) {
    RefPtr<Node> toast = Node::create();
    toast->setPosition(160, 100);
    toast->addChild(Sprite::createWithFrameName("images/bg_toast.png"));
    RefPtr<Label> label = device::language() == Language::Arabic
                              ? Label::createWithSystemFont(text, "Arial", 14)
                              : Label::createWithBitmapFont(kWhiteFont, text);
    // On the light toast band the system font draws black (the look of every Arabic toast);
    // the bitmap font is white with its own outline.
    label->setTextColor(device::language() == Language::Arabic ? Color3B::Black : Color3B::White);
    toast->addChild(label);
    toast->setOpacity(0);
    // A factor of 1.0 gives z-order 1000, above the dialogs at 100 and the record banner at 200.
    addChild(toast, static_cast<int>(f * 1000));
    // Lasts 0.25 + 0.5 + 0.25 = 1 s in all, then the toast is removed from the screen, so shown
    // messages do not pile up.
    toast->runAction(
        Sequence::create({FadeIn::create(0.25), Wait::create(0.5), FadeOut::create(0.25),
                          CallFunc::create([this](Node* n) { onToastDismiss(n); })}));
}

void GameScene::onToastDismiss(Node* toast) {
    if (toast)
        toast->removeFromParent();
}

void GameScene::openPauseDialog() {
    addChild(PauseLayer::getLayer(), 100);
}

void GameScene::restartFromPause() {
    // Nothing is reset here: the new screen does it in startRunOrResume(), because it is made
    // without resume. If no scene could be made, the present one stays.
    if (auto next = scene(false))
        Runtime::instance().replaceScene(next);
}

void GameScene::showMainMenu() {
    Runtime::instance().replaceScene(MainScene::scene());
}
