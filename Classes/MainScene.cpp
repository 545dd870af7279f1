/*
 * Runs the main menu and leads from it into the three modes. Loading the layout translates and
 * fits the texts, adds the stars, the mode notes and the bottom band, starts the music and asks
 * for the modes' assets ahead of need. Mode buttons go through startMode, which builds a scene and
 * replaces the menu, while menu items become messages to the host. nextScreens_ holds the current
 * read-ahead request and is replaced on loading, on a press and on a start, then emptied on exit.
 * Back opens or closes the quit dialog, whose answer returns through DialogDelegate.
 */
#include "MainScene.h"

#include "AlertLayout.h"
#include "MenuModeNotes.h"
#include "ModeScenes.h"
#include "NoCoinsLayout.h"
#include "classic/FormatText.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ParticleSystem.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "screens/LabelFit.h"
#include "services/AudioManager.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

using engine::RefPtr;

namespace {

const char* const kClickSound = "sounds/button_click.wav";
const char* const kScreenNameMessage = "setFirebaseScreenName";

void sendScreenName(const char* name) {
    HostBridge::getInstance()->sendMessage(kScreenNameMessage, {{"name", name}});
}

// Only for tags of mode buttons: menu items reuse the same numbers, so 1 is Block here but
// feedback in onMenuClicked. A tag of no mode gives nullopt.
std::optional<modes::Mode> modeOfTag(int tag) {
    if (tag == MainScene::kClassicTag)
        return modes::Mode::Classic;
    if (tag == MainScene::kBlockTag)
        return modes::Mode::Block;
    if (tag == MainScene::kLinesTag)
        return modes::Mode::Lines;
    return std::nullopt;
}

}  // namespace

RefPtr<engine::Scene> MainScene::scene() {
    auto scene = engine::Scene::create();
    scene->addChild(getLayer());
    return scene;
}

const ScreenTable<MainScene>& MainScene::screenTable() {
    static const ScreenTable<MainScene> table{
        .members = {member("lbFeedback", &MainScene::lbFeedback_),
                    member("lbMore", &MainScene::lbMore_), member("lbRate", &MainScene::lbRate_),
                    member("menu", &MainScene::menu_), member("rootLayer", &MainScene::rootLayer_)},
        .selectors = {menuItem("onMenuClicked", &MainScene::onMenuClicked),
                      button("onButtonClicked", &MainScene::onButtonClicked)}};
    return table;
}

MainScene::MainScene() {
    keys_ = engine::KeyListener::create();
    // The callback holds a plain pointer to the menu, so the listener is registered with the menu
    // as its node.
    keys_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Runtime::instance().events().addKeyListener(keys_.get(), this);
    GameData::getInstance()->addGameDataChangeNotify(this);
}

MainScene::~MainScene() {
    // Pairs with the constructor's registration; without it GameData would keep a pointer to a
    // destroyed menu.
    GameData::getInstance()->removeGameDataChangeNotify(this);
}

void MainScene::onScreenLoaded(engine::LayoutReader*) {
    struct Caption {
        engine::Label* label;
        const char* key;
    };
    for (const Caption& c :
         {Caption{lbFeedback_.get(), "main_feedback"}, Caption{lbMore_.get(), "main_more"},
          Caption{lbRate_.get(), "main_rate"}}) {
        // A label the layout did not bind is skipped, and the other captions are still set.
        if (c.label) {
            c.label->setString(LocalizedString(c.key, nullptr));
            // Follows setString because the translated text decides whether the label is too wide.
            shrinkLabelToWidth(c.label, kMenuLabelWidth);
        }
    }
    // The title is not in screenTable, so it is looked up by node name; the cast gives null when
    // that node is no label.
    auto* title = dynamic_cast<engine::Label*>(findDescendantByName(kTitleName));
    localizeLabel(title);
    shrinkLabelToWidth(title, kTitleWidth);

    auto stars = engine::ParticleSystem::create("particles/bg-stars.plist");
    // The stars are decoration: when the effect cannot be created, the menu goes on without them.
    if (stars) {
        stars->setName(kParticlesName);
        stars->setPosition(160, 240);
        addChild(stars, kParticlesZ);
    }

    AudioManager::getInstance()->playMusic("sounds/game_music.mp3", true);

    if (rootLayer_) {
        for (const auto& child : rootLayer_->getChildren()) {
            auto* button = dynamic_cast<engine::PushButton*>(child.get());
            localizeButton(button);
            // A mode button held down is the likeliest next screen: its assets go first.
            if (auto mode = modeOfTag(child->getTag()); button && mode) {
                // Holding a button only reorders the reading, and the scene is built later in
                // startMode. The mode is captured by value because the callback outlives this
                // loop. Holding the button with tag 2 requests Lines first, then the other two.
                button->setCallbackForEvent(engine::ControlEvent::TouchDown,
                                            [this, mode](engine::Node*, engine::ControlEvent) {
                                                nextScreens_ =
                                                    engine::Preparation::instance().request(
                                                        modes::modesAssetsByLikelihood(mode));
                                            });
            }
        }
    }
    // Runs after the loop because the notes become children of rootLayer_ too, and adding them
    // during the walk would change the list being walked.
    addModeNotes(rootLayer_.get());

    // At z 1000 the band also covers the dialogs, which are added at 100.
    auto band = engine::ColorLayer::create({0, 0, 0, 255}, {kBandWidth, kBandHeight});
    band->setName(kBandName);
    band->setPosition(0, 0);
    addChild(band, kBandZ);

    sendScreenName("MainScene");
    // No button is held yet, so modes with a saved game are read first.
    nextScreens_ = engine::Preparation::instance().request(modes::modesAssetsByLikelihood());
}

void MainScene::onExit() {
    nextScreens_ = {};
    engine::Layer::onExit();
}

void MainScene::onMenuClicked(engine::MenuItem* item) {
    AudioManager::getInstance()->playSound(kClickSound);
    const int tag = item ? item->getTag() : engine::Node::kNoTag;
    HostBridge& host = *HostBridge::getInstance();
    if (tag == kFeedbackTag)
        host.sendMessage("startFeedback");
    else if (tag == kMoreGamesTag)
        host.sendMessage("startExchangeAd");
    else if (tag == kRateTag)
        host.sendMessage("startRate");
}

void MainScene::onButtonClicked(engine::Node* sender, engine::ControlEvent) {
    AudioManager::getInstance()->playSound(kClickSound);
    startMode(sender ? sender->getTag() : engine::Node::kNoTag);
    // Comes after startMode, so the mode is already built when the host is asked to load an ad;
    // one that is ready is not requested again.
    if (!AdHelper::isInterstitialReady())
        HostBridge::getInstance()->sendMessage("loadScreenAd");
}

void MainScene::startMode(int tag) {
    RefPtr<engine::Scene> next;
    if (tag == kClassicTag) {
        sendScreenName("ClassicScene");
        next = modes::classicScene(true);
    } else if (tag == kBlockTag) {
        sendScreenName("DragScene");
        next = modes::blockScene();
    } else if (tag == kLinesTag) {
        sendScreenName("MoveScene");
        // The flag runs opposite to the classic one: true there means resume, false here means no
        // new game, so both calls continue a saved game.
        next = modes::linesScene(false);
    }
    // An unknown tag leaves next null and the menu stays. next is set only for the three tags
    // modeOfTag knows, so dereferencing its result below is valid; a new mode has to be added in
    // both places.
    if (next) {
        engine::Runtime::instance().replaceScene(next);
        // The mode is built: spare time reads nothing more for the other modes before the
        // switch. This request ends as the menu exits, before the mode enters; what the mode
        // reads as it enters (lines' help page) still finds its pictures in memory, since the
        // switch evicts only after that.
        nextScreens_ =
            engine::Preparation::instance().request({modes::modeAssets(*modeOfTag(tag))});
    }
}

void MainScene::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back)
        return;
    // Back while the quit dialog is open closes it, as a phone's back key closes a dialog.
    if (quitDialog_ && quitDialog_->getParent() == this) {
        quitDialog_->removeFromParent();
        quitDialog_ = nullptr;
        return;
    }
    // A dialog closed by its own button is still held here but has no parent, so the test above
    // fails and a new dialog takes its place.
    quitDialog_ = NoCoinsLayout::getLayer();
    // Replaces the text about coins that NoCoinsLayout sets for itself on loading.
    quitDialog_->setContent(LocalizedString("back_quit_des", nullptr));
    quitDialog_->setDialogDelegate(this);
    addChild(quitDialog_, kDialogZ);
}

// Cancel needs no work here, since the dialog removes itself once this call returns.
void MainScene::onDialogButtonClicked(int index) {
    if (index != DialogDelegate::kConfirm)
        return;
    // The host finishes the app (an Android activity finishes itself); the desktop and headless
    // loops end here.
    HostBridge::getInstance()->sendMessage("finishApp");
    engine::Runtime::instance().end();
}

void MainScene::onCoinsChanged(int delta, int reason) {
    // Other coin changes reach this method too, but pass without an alert.
    if (reason != kCoinReasonRecordAward)
        return;
    RefPtr<AlertLayout> alert = AlertLayout::getLayer();
    alert->setContent(formatText(LocalizedString("main_coins_award", nullptr), {delta}));
    addChild(alert, kDialogZ);
}
