/*
 * Stands in for the phone's activity by logging each host message and then acting on the few names
 * it knows. Advertisements and notices are nodes put on top of the running scene that remove
 * themselves after a fixed wait, so the host keeps no pointer to them. The reward for a video does
 * not hang on its overlay: a separate timer, registered under this host, delivers the callback
 * through HostBridge. The readiness answers are plain switches, set before the host is handed to
 * the bridge.
 */
#include "DesktopHost.h"

#include <memory>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/HostBridge.h"

namespace {

using namespace engine;

const char* const kRewardTimer = "rewardedVideo";
const char* const kRewardCallback = "onAdVideoRewarded";
const char* const kFont = "Arial";
// Above every screen and dialog.
constexpr int kOverlayZOrder = 100000;

// Null means the message has no notice; sendMessage then leaves it at the log line. The comparison
// is exact, so "startRate" and "startRateInApp" do not get mixed up.
const char* noticeFor(const std::string& message) {
    if (message == "startRate")
        return "Rating screen";
    if (message == "startFeedback")
        return "Feedback screen";
    if (message == "startExchangeAd")
        return "More games";
    if (message == "startRateInApp")
        return "In-app rating";
    return nullptr;
}

// A node covering the visible screen, in the running scene's space.
void coverScreen(Node& node) {
    // The visible area need not start at 0,0 in the scene's space, so the origin is applied as
    // well as the size.
    auto& rt = Runtime::instance();
    node.setContentSize(rt.getVisibleSize());
    node.setPosition(rt.getVisibleOrigin());
}

}  // namespace

void DesktopHost::install(bool interstitialReady, bool rewardedReady, bool notch) {
    auto host = std::make_unique<DesktopHost>();
    host->setInterstitialAdReady(interstitialReady);
    host->setRewardedAdReady(rewardedReady);
    host->setNotch(notch);
    // Must come before the move below, which leaves `host` null.
    logInfo(host->describeReadiness());
    HostBridge::getInstance()->setHost(std::move(host));
}

DesktopHost::~DesktopHost() {
    // The reward timer is registered under `this`; without this call, one still waiting could pay
    // out after its host was replaced.
    Runtime::instance().scheduler().unscheduleAllFor(this);
}

// A message without parameters gives just `host message "startRate"`; a parameter id of 3 would
// add ` id="3"`. Quotes inside values are not escaped.
std::string DesktopHost::describe(const std::string& name, const HostParameters& parameters) {
    std::string line = "host message \"" + name + "\"";
    for (const auto& [key, value] : parameters)
        line += " " + key + "=\"" + value + "\"";
    return line;
}

void DesktopHost::sendMessage(const std::string& name, const HostParameters& parameters) {
    logInfo(describe(name, parameters));
    if (name == "showScreenAd") {
        showAdOverlay("Advertisement");
    } else if (name == "startRewardVideo") {
        // The overlay and the timer both last kAdSeconds, so the reward comes at about the time
        // the overlay goes. With no running scene the overlay is skipped, but the callback is
        // still scheduled.
        showAdOverlay("Rewarded video");
        // On the main thread, through the frame loop, like the activity's callback.
        Runtime::instance().scheduler().schedule(
            this, kRewardTimer,
            [](float) { HostBridge::getInstance()->deliverCallback(kRewardCallback, {}); }, 0, 0,
            kAdSeconds);
    } else if (const char* notice = noticeFor(name)) {
        showNotice(notice);
    }
}

void DesktopHost::loadRewardedVideo() {
    // Only logged: the answer of isRewardedAdReady stays as it was set.
    logInfo("host call \"loadRewardedVideo\"");
}

void DesktopHost::showAdOverlay(const std::string& caption) {
    Scene* scene = Runtime::instance().getRunningScene();
    if (!scene)
        return;
    auto overlay = ColorLayer::create({20, 20, 40, 230});
    overlay->setName(kAdOverlayName);
    coverScreen(*overlay);
    // Read after coverScreen has set the size, otherwise the caption would not be centred on the
    // screen.
    Size size = overlay->getContentSize();
    auto label = Label::createWithSystemFont(caption, kFont, 24);
    label->setPosition(size.width / 2, size.height / 2);
    overlay->addChild(label);

    // An advertisement takes the whole screen: nothing beneath can be touched meanwhile.
    auto blocker = TouchListener::create();
    blocker->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the listeners beneath;
    // both are needed to block the screen.
    blocker->onBegan = [](Touch&) { return true; };
    Runtime::instance().events().addTouchListener(blocker.get(), overlay.get());

    overlay->runAction(Sequence::create({Wait::create(kAdSeconds), RemoveSelf::create()}));
    scene->addChild(overlay, kOverlayZOrder);
}

void DesktopHost::showNotice(const std::string& text) {
    Scene* scene = Runtime::instance().getRunningScene();
    if (!scene)
        return;
    // The label is made first because the background is sized from it. A label 200 wide and 16
    // high gives a 224 by 28 notice; on a visible width of 640 it starts (640 - 224) / 2 = 208
    // from the visible origin, with the label placed at 112, 14 inside it. No touch listener is
    // added, so the game stays playable under a notice.
    auto label = Label::createWithSystemFont(text + " (development host)", kFont, 14);
    auto notice = ColorLayer::create({0, 0, 0, 180});
    notice->setName(kNoticeName);
    Size labelSize = label->getContentSize();
    notice->setContentSize({labelSize.width + 24, labelSize.height + 12});
    auto& rt = Runtime::instance();
    Vec2 origin = rt.getVisibleOrigin();
    Size visible = rt.getVisibleSize();
    notice->setPosition(origin.x + (visible.width - notice->getContentSize().width) / 2,
                        origin.y + 40);
    label->setPosition(notice->getContentSize().width / 2, notice->getContentSize().height / 2);
    notice->addChild(label);
    notice->runAction(Sequence::create({Wait::create(kNoticeSeconds), RemoveSelf::create()}));
    scene->addChild(notice, kOverlayZOrder);
}

// The notch is left out of this line; main logs it with the screen size.
std::string DesktopHost::describeReadiness() const {
    auto answer = [](bool ready) { return ready ? "yes" : "no"; };
    return std::string("development host: interstitial ads ready: ") + answer(interstitialReady_) +
           "; rewarded videos ready: " + answer(rewardedReady_);
}
