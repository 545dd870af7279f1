/*
 * Plays the game-over presentation as a chain of actions: the picture's sequence ends in a
 * callback that removes it, and a second, delayed sequence on the screen then opens the dialog.
 * The lambdas carry screen and delegate as plain pointers, so the delegate must still be alive
 * when the dialog opens.
 */
#include "screens/GameOverShow.h"

#include "NoCoinsLayout.h"
#include "engine/action/Actions.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Sprite.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

namespace {

constexpr int kZOrder = 100;
constexpr float kStartAboveTop = 100;
constexpr double kMoveTime = 2.0 / 3.0;
constexpr double kRestTime = 1.0;
constexpr float kGrownScale = 1.5f;
constexpr double kDialogDelay = 0.5;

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

void showGameOver(engine::Node* screen, DialogDelegate* delegate) {
    const engine::Size win = engine::Runtime::instance().getWinSize();
    engine::RefPtr<engine::Sprite> picture =
        engine::Sprite::createWithFrameName("text/game-over.png");
    picture->setName("gameOver");
    picture->setPosition(win.width / 2, win.height + kStartAboveTop);
    screen->addChild(picture, kZOrder);
    // The timed steps take 2/3 + 1 + 2/3 + 2/3 = 3 s, so with kDialogDelay the dialog opens about
    // 3.5 s after the call.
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
