#include "screens/GameOverShow.h"

#include <string>
#include <tuple>
#include <utility>

#include "NoCoinsLayout.h"
#include "classic/FormatText.h"
#include "engine/action/Actions.h"
#include "engine/base/System.h"
#include "engine/resources/Language.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Sprite.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "screens/GameText.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

namespace {

constexpr int kZOrder = 100;
constexpr float kStartAboveTop = 100;
constexpr double kMoveTime = 2.0 / 3.0;
constexpr double kRestTime = 1.0;
constexpr float kGrownScale = 1.5f;
constexpr double kDialogDelay = 0.5;
// The result band sits this far above the centre, over the top edge of the dialog's panel.
constexpr float kScoresAboveCentre = 128;
constexpr float kScoresInset = 6;  // each text keeps this far inside its half of the band
constexpr float kBadgeAboveCentre = 58;
constexpr double kBadgePopTime = 0.3;
constexpr float kBadgeGap = 4;

std::string localized(const char* key, int number) {
    return formatText(LocalizedString(key, nullptr), {number});
}

// The final score and the best on one band, falling in with the picture.
void addScores(engine::Node* screen, engine::Size win, const GameOverResult& result) {
    engine::RefPtr<engine::Node> band = engine::Node::create();
    band->setName("gameOverScores");
    engine::RefPtr<engine::Sprite> plate =
        engine::Sprite::createWithFrameName("images/bg_toast.png");
    band->addChild(plate);
    const float half = plate->getContentSize().width / 2;
    const float room = half - 2 * kScoresInset;
    const bool arabic = engine::device::language() == engine::Language::Arabic;
    // Each text in the middle of its half; reading order: the score first, on the right in a
    // right-to-left language.
    const float first = arabic ? half / 2 : -half / 2;
    for (auto [name, text, x] :
         {std::tuple{"lbFinalScore", localized("game_over_score", result.score), first},
          std::tuple{"lbFinalBest", localized("game_over_best", result.best), -first}}) {
        engine::RefPtr<engine::Label> label = makeGameText(text, 14);
        label->setName(name);
        // On the light band the system font draws black, as on a toast.
        label->setTextColor(arabic ? engine::Color3B::Black : engine::Color3B::White);
        label->setPosition(x, 0);
        // A long word or a long best shrinks to its half instead of running off the band.
        const float width = label->getContentSize().width * label->getScale();
        if (width > room)
            label->setScale(label->getScale() * room / width);
        band->addChild(label);
    }
    band->setPosition(win.width / 2, win.height + kStartAboveTop + kScoresAboveCentre);
    screen->addChild(band, kZOrder);
    band->runAction(engine::EaseBackOut::create(engine::MoveTo::create(
        kMoveTime, engine::Vec2{win.width / 2, win.height / 2 + kScoresAboveCentre})));
}

// The record badge and its words over the picture's upper edge; they pop up once the picture
// has settled and go with it.
void addRecordBadge(engine::Sprite* picture) {
    engine::RefPtr<engine::Node> badge = engine::Node::create();
    badge->setName("newRecord");
    engine::RefPtr<engine::Sprite> art = engine::Sprite::create("images/new_record.png");
    art->setName("newRecordArt");
    engine::RefPtr<engine::Label> words =
        makeGameText(LocalizedString("game_over_new_record", nullptr));
    words->setName("lbNewRecord");
    // The badge, then the words, centred together over the picture.
    const float artWidth = art->getContentSize().width;
    const float wordsWidth = words->getContentSize().width * words->getScale();
    const float left = -(artWidth + kBadgeGap + wordsWidth) / 2;
    // Right to left in Arabic: the badge leads on the right.
    const float reading = engine::device::language() == engine::Language::Arabic ? -1.0f : 1.0f;
    art->setPosition(reading * (left + artWidth / 2), 0);
    words->setPosition(reading * (left + artWidth + kBadgeGap + wordsWidth / 2), 0);
    badge->addChild(art);
    badge->addChild(words);
    const engine::Size size = picture->getContentSize();
    badge->setPosition(size.width / 2, size.height / 2 + kBadgeAboveCentre);
    badge->setScale(0);
    picture->addChild(badge, 1);
    badge->runAction(engine::Sequence::create(
        {engine::Wait::create(kMoveTime),
         engine::EaseBackOut::create(engine::ScaleTo::create(kBadgePopTime, 1.0f))}));
}

void showFailDialog(engine::Node* screen, DialogDelegate* delegate) {
    engine::RefPtr<NoCoinsLayout> dialog = NoCoinsLayout::getLayer();
    // Text and delegate are set before the dialog joins the tree, so it is complete when first
    // shown.
    dialog->setContent(LocalizedString("game_fail_content", nullptr));
    dialog->setDialogDelegate(delegate);
    screen->addChild(dialog, kZOrder);
}

void onPictureGone(engine::Node* screen, DialogDelegate* delegate) {
    if (AdHelper::isInterstitialReady()) {
        HostBridge::getInstance()->sendMessage("showScreenAd");
        // Stored as soon as the message is sent, without waiting for word that the advertisement
        // appeared.
        GameData::getInstance()->setLastShowAdTime(static_cast<int>(engine::sys::time(nullptr)));
    }
    // Runs on the screen because the picture has left the tree by now; the delay is the same with
    // or without an advertisement.
    screen->runAction(engine::Sequence::create(
        {engine::Wait::create(kDialogDelay),
         engine::CallFunc::create([screen, delegate] { showFailDialog(screen, delegate); })}));
}

}  // namespace

engine::Preparation::Request prepareAfterGameOver(engine::ScreenAssets nextGame) {
    return engine::Preparation::instance().request(
        {{.layouts = {NoCoinsLayout::kLayoutFile}}, std::move(nextGame)});
}

void showGameOver(engine::Node* screen, DialogDelegate* delegate, const GameOverResult& result) {
    const engine::Size win = engine::Runtime::instance().getWinSize();
    engine::RefPtr<engine::Sprite> picture =
        engine::Sprite::createWithFrameName("text/game-over.png");
    picture->setName("gameOver");
    picture->setPosition(win.width / 2, win.height + kStartAboveTop);
    screen->addChild(picture, kZOrder);
    addScores(screen, win, result);
    if (result.isNewRecord())
        addRecordBadge(picture.get());
    picture->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(
             engine::MoveTo::create(kMoveTime, engine::Vec2{win.width / 2, win.height / 2})),
         engine::Wait::create(kRestTime), engine::ScaleTo::create(kMoveTime, kGrownScale),
         engine::ScaleTo::create(kMoveTime, 0),
         engine::CallFunc::create([screen, delegate](engine::Node* shown) {
             shown->removeFromParent();
             onPictureGone(screen, delegate);
         })}));
}
