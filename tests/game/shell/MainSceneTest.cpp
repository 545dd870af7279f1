// The main menu: what it builds when its layout has loaded, its menu items and mode buttons,
// the quit dialog on Back, and the alert of the classic record award.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AlertLayout.h"
#include "GameHarness.h"
#include "MainScene.h"
#include "NoCoinsLayout.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PushButton.h"
#include "services/GameData.h"
#include "services/GameDataChangeNotify.h"

namespace {

using Message = RecordingHost::Message;
using engine::ControlState;
using engine::Runtime;

// The whole of what opening the menu sends: the loading test compares it with the host's complete
// message list, so one more message at start-up fails there. The later tests clear the host first,
// to see only what their own taps send.
const Message kMenuShown{"setFirebaseScreenName", {{"name", "MainScene"}}};
const char* const kClick = "sounds/button_click.wav";

// Each test starts with open(), which puts the menu on screen in a harness of its own, and then
// drives it through h(). Until open() has run there is no harness, so h() must not be called
// before it.
class MainSceneTest : public ::testing::Test {
  protected:
    // May be called again within a test, as the loops over languages and buttons do; each call
    // gives a new harness and menu, and pointers taken from the previous ones no longer hold.
    // Returns null when the scene's first child is not a MainScene.
    MainScene* open(const std::string& language = "en") {
        // The old harness goes before the new one is built. Assignment alone would construct the
        // new one first and destroy the old one after it, while both work on the one Runtime
        // instance.
        harness_.reset();
        harness_ = std::make_unique<testing_support::GameHarness>(
            testing_support::GameHarnessOptions{.language = language});
        // Cleared between building the harness and building the menu, so that the records a test
        // reads afterwards come from the menu.
        engine::clearLogRecords();
        Runtime::instance().runWithScene(MainScene::scene());
        harness_->stepFrames(1);
        return dynamic_cast<MainScene*>(harness_->scene()->getChildren().front().get());
    }
    testing_support::GameHarness& h() { return *harness_; }

    std::unique_ptr<testing_support::GameHarness> harness_;
};

TEST_F(MainSceneTest, LoadingBindsEveryMemberFillsTheLabelsAndStartsTheScreen) {
    MainScene* menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(engine::assertionRecords().empty());
    EXPECT_EQ(h().labelText("lbFeedback"), "Feedback");
    EXPECT_EQ(h().labelText("lbMore"), "More Games");
    EXPECT_EQ(h().labelText("lbRate"), "Rate Us");
    EXPECT_EQ(h().labelText(MainScene::kTitleName), "Star Puzzle");

    // The cast gives null both when no child has the name and when the child is of another kind,
    // so one check covers both.
    auto* stars =
        dynamic_cast<engine::ParticleSystem*>(menu->getChildByName(MainScene::kParticlesName));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getPosition(), (engine::Vec2{160, 240}));
    EXPECT_EQ(stars->getLocalZOrder(), MainScene::kParticlesZ);

    // The black band lies over everything at the bottom of the screen.
    auto* band = dynamic_cast<engine::ColorLayer*>(menu->getChildByName(MainScene::kBandName));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(band->getContentSize(), (engine::Size{320, 55}));
    EXPECT_EQ(band->getFillColor(), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(band->getLocalZOrder(), MainScene::kBandZ);
    // Only direct children are compared, since z order ranks siblings. Equal values pass, as they
    // must for the band itself.
    for (const auto& child : menu->getChildren())
        EXPECT_LE(child->getLocalZOrder(), MainScene::kBandZ) << child->getName();

    const auto plays = h().audio().plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "sounds/game_music.mp3");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(h().host().messages(), std::vector<Message>{kMenuShown});
}

TEST_F(MainSceneTest, ModeButtonsAreStyledForTheLanguage) {
    struct Case {
        const char* language;
        const char* title;
        std::string font;
        float systemSize;
        engine::Color3B colour;
    };
    // The two languages take opposite ways: English has a bitmap font, a system size of 0 and
    // white text, Arabic a system font of size 14 in black.
    for (const Case& c : {Case{"en", "Classic", "font/font_white.fnt", 0, engine::Color3B::White},
                          Case{"ar", "كلاسيكي", "", 14, engine::Color3B::Black}}) {
        SCOPED_TRACE(c.language);
        open(c.language);
        auto* classic = dynamic_cast<engine::PushButton*>(h().find("btnClassic"));
        ASSERT_NE(classic, nullptr);
        EXPECT_EQ(classic->getTitleForState(ControlState::Normal), c.title);
        EXPECT_EQ(classic->getTitleBitmapFontForState(ControlState::Normal), c.font);
        EXPECT_EQ(classic->getTitleSystemFontSizeForState(ControlState::Normal), c.systemSize);
        EXPECT_EQ(classic->getTitleColorForState(ControlState::Normal), c.colour);
    }
}

TEST_F(MainSceneTest, LongTextsShrinkIntoTheirRoomAndShortOnesKeepTheLayoutsSize) {
    struct Case {
        const char* language;
        const char* label;
        float room;
        bool shrinks;
    };
    const Case cases[] = {
        {"ms", "lbMore", MainScene::kMenuLabelWidth, true},  // "Lagi Permainan"
        {"ms", MainScene::kTitleName, MainScene::kTitleWidth, true},
        {"en", "lbRate", MainScene::kMenuLabelWidth, false},
        {"en", MainScene::kTitleName, MainScene::kTitleWidth, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.label);
        open(c.language);
        auto* label = dynamic_cast<engine::Label*>(h().find(c.label));
        ASSERT_NE(label, nullptr);
        // The content size leaves out the node's own scale, so the width on screen is the product:
        // a text 200 wide at scale 0.5 takes up 100.
        const float shown = label->getContentSize().width * label->getScaleX();
        EXPECT_LE(shown, c.room + 0.01f);
        // One factor for both axes, so a shrunk text keeps its proportions.
        EXPECT_EQ(label->getScaleX(), label->getScaleY());
        // A shrunk text fills its room exactly, within rounding, so shrinking too far fails as
        // well. A short one has to stay strictly narrower than the room.
        if (c.shrinks)
            EXPECT_NEAR(shown, c.room, 0.01f);
        else
            EXPECT_LT(shown, c.room);
    }
}

TEST_F(MainSceneTest, MenuItemsSendTheirRequestToTheHost) {
    struct Case {
        const char* item;
        const char* message;
    };
    for (const Case& c : {Case{"itemFeedback", "startFeedback"},
                          Case{"itemMore", "startExchangeAd"}, Case{"itemRate", "startRate"}}) {
        SCOPED_TRACE(c.item);
        open();
        // Opening the menu has already sent its screen name, and the list below is compared as a
        // whole, so it has to start empty.
        h().host().clear();
        h().clearSounds();
        ASSERT_TRUE(h().tap(c.item));
        EXPECT_EQ(h().host().messages(), (std::vector<Message>{{c.message, {}}}));
        EXPECT_EQ(h().playedSounds(), std::vector<std::string>{kClick});
    }
}

TEST_F(MainSceneTest, ModeButtonsNameTheScreenAndAskForAnAdWhenNoneIsReady) {
    struct Case {
        const char* button;
        const char* screenName;
    };
    for (bool adReady : {false, true}) {
        for (const Case& c : {Case{"btnClassic", "ClassicScene"}, Case{"btnBlock", "DragScene"},
                              Case{"btnLines", "MoveScene"}}) {
            SCOPED_TRACE(std::string(c.button) + (adReady ? " ad ready" : " no ad"));
            open();
            // Set before the tap, because the press is what decides whether to ask for an ad. Each
            // round has a new harness, so the setting is made anew for all six pairs of button and
            // ad state.
            h().host().setInterstitialAdReady(adReady);
            h().host().clear();
            h().clearSounds();
            ASSERT_TRUE(h().tap(c.button));
            const auto& sent = h().host().messages();
            ASSERT_FALSE(sent.empty());
            // The screen name has to come first, ahead of whatever the mode's scene sends while it
            // is built.
            EXPECT_EQ(sent.front(), (Message{"setFirebaseScreenName", {{"name", c.screenName}}}));
            const auto names = h().host().messageNames();
            // The mode's own scene may ask for an ad while it loads; the menu asks after it.
            if (adReady)
                EXPECT_EQ(std::count(names.begin(), names.end(), "loadScreenAd"), 0);
            else
                EXPECT_EQ(sent.back(), (Message{"loadScreenAd", {}}));
            // Only the first sound is checked, which leaves the opened mode free to play its own
            // after the click.
            ASSERT_FALSE(h().playedSounds().empty());
            EXPECT_EQ(h().playedSounds().front(), kClick);
        }
    }
}

TEST_F(MainSceneTest, UnknownTagsOnlyClickAndAButtonStillAsksForAnAd) {
    MainScene* menu = open();
    h().host().setInterstitialAdReady(false);
    h().host().clear();
    h().clearSounds();
    auto stranger = engine::PushButton::create();
    stranger->setTag(7);
    // The handler is called directly because this button is in no scene and cannot be tapped. Its
    // tag 7 matches no mode: no scene change is pending, yet the ad request still goes out.
    menu->onButtonClicked(stranger.get(), engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(Runtime::instance().getPendingScene(), nullptr);
    EXPECT_EQ(h().host().messages(), (std::vector<Message>{{"loadScreenAd", {}}}));

    auto item = engine::MenuItem::create();
    item->setTag(0);
    menu->onMenuClicked(item.get());
    // The host was not cleared in between, so the one message is still the button's ad request and
    // the menu item has added none. The sounds add up likewise: one click from each handler.
    EXPECT_EQ(h().host().messages().size(), 1u);
    EXPECT_EQ(h().playedSounds(), (std::vector<std::string>{kClick, kClick}));
}

TEST_F(MainSceneTest, BackOpensTheQuitDialogOrClosesTheOpenOneAndConfirmingAsksTheHostToFinish) {
    open();
    h().pressBack();
    // The dialogs are looked up again after each opening, because a closed dialog leaves the tree
    // and a pointer kept from before may no longer be valid.
    auto dialogs = h().findAll<NoCoinsLayout>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getContentLabel()->getString(), "Do you want to quit the game?");
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), MainScene::kDialogZ);
    // Back again closes it instead of stacking a second one; a third opens one anew.
    h().pressBack();
    EXPECT_TRUE(h().findAll<NoCoinsLayout>().empty());
    h().pressBack();
    dialogs = h().findAll<NoCoinsLayout>();
    ASSERT_EQ(dialogs.size(), 1u);

    // No: the dialog goes, nothing ends; the next Back opens one again.
    h().tap(h().centreOf(dialogs[0]->getCancelButton()));
    EXPECT_TRUE(h().findAll<NoCoinsLayout>().empty());
    EXPECT_FALSE(Runtime::instance().isEndRequested());
    h().pressBack();
    dialogs = h().findAll<NoCoinsLayout>();
    ASSERT_EQ(dialogs.size(), 1u);

    // Cleared so that the request to finish is the only message the confirming tap may leave.
    h().host().clear();
    h().tap(h().centreOf(dialogs[0]->getConfirmButton()));
    EXPECT_TRUE(Runtime::instance().isEndRequested());
    EXPECT_EQ(h().host().messageNames(), std::vector<std::string>{"finishApp"});
}

TEST_F(MainSceneTest, OnlyTheBackKeysReleaseOpensTheQuitDialog) {
    using engine::InputEvent;
    using engine::KeyCode;
    open();
    auto& rt = Runtime::instance();
    // Queues one key event and steps a frame, so the event has been handled before the next check
    // looks for a dialog.
    auto key = [&](InputEvent::Kind kind, KeyCode code) {
        rt.queueInputAt({kind, 0, {}, code}, {});
        h().stepFrames(1);
    };
    key(InputEvent::Kind::KeyPressed, KeyCode::Back);
    EXPECT_TRUE(h().findAll<NoCoinsLayout>().empty());
    for (KeyCode other : {KeyCode::Menu, KeyCode::Enter, KeyCode::Space}) {
        key(InputEvent::Kind::KeyPressed, other);
        key(InputEvent::Kind::KeyReleased, other);
    }
    EXPECT_TRUE(h().findAll<NoCoinsLayout>().empty());
    // The same lookup now finds a dialog, which shows that the empty results above came from the
    // kind of event and the key, not from input that never arrived.
    key(InputEvent::Kind::KeyReleased, KeyCode::Back);
    EXPECT_EQ(h().findAll<NoCoinsLayout>().size(), 1u);
}

TEST_F(MainSceneTest, OnlyTheRecordAwardShowsAnAlertInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* text;
    };
    for (const Case& c : {Case{"en", "Congratulations!\nYou get 50 bonus coins."},
                          Case{"zh", "恭喜获得奖励50金币"}}) {
        SCOPED_TRACE(c.language);
        open(c.language);
        // The coins go in through GameData and not through the menu, so the alert depends on the
        // menu hearing of the change and telling the reasons apart.
        GameData::getInstance()->addCoins(5, kCoinReasonOrdinary);
        h().stepFrames(1);
        EXPECT_TRUE(h().findAll<AlertLayout>().empty());

        GameData::getInstance()->addCoins(50, kCoinReasonRecordAward);
        h().stepFrames(1);
        auto alerts = h().findAll<AlertLayout>();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->getContentLabel()->getString(), c.text);
        EXPECT_EQ(alerts[0]->getLocalZOrder(), MainScene::kDialogZ);
    }
}

TEST_F(MainSceneTest, AMenuThatIsGoneHearsNoMoreCoins) {
    open();
    Runtime::instance().replaceScene(engine::Scene::create());
    // Frames for the replacement to take place and the menu to go before the coins are added. The
    // award is the one that raises an alert over an open menu, so a menu still listening would be
    // called here.
    h().stepFrames(2);
    GameData::getInstance()->addCoins(50, kCoinReasonRecordAward);
    h().stepFrames(1);
    EXPECT_TRUE(h().findAll<AlertLayout>().empty());
}

}  // namespace
