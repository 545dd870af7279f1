// Props and coins through the harness: the price checks, the bomb, the colour picker placed and
// clamped at both screen edges, the refresh, and the coin offer with its rewarded video.
#include <gtest/gtest.h>

#include "AlertLayout.h"
#include "ClassicSceneSupport.h"
#include "NoCoinsLayout.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::storeRun;

// Two equal rows make each column a pair of one colour (column c has colour c % 5), while
// neighbours in a row differ. So moves are left and the stage does not end on entry, and removing
// a single star can be told from removing its group.
const std::vector<std::string> kBoard = {"0123401234", "0123401234"};

TEST(ClassicProps, TheBombNeedsFiveCoinsAndRemovesOneStarForFivePoints) {
    ClassicScene t;
    GameData::getInstance()->setCoins(4);
    storeRun(kBoard);
    GameScene* scene = t.start(true);
    t.h().tap("btnBomb");
    EXPECT_EQ(scene->getSelectedProp(), -1);
    EXPECT_EQ(t.h().findAll<AlertLayout>().size(), 1u) << "the coin offer instead";
    // Closes the coin offer, so that the next press reaches the scene's own buttons again.
    t.h().tap("btnConfirm");

    // Five coins are exactly the price. Pressing the button only selects the prop; the coins go
    // when a star is hit, which is why the tap on an empty cell below leaves both the 5 coins and
    // the selection in place.
    GameData::getInstance()->setCoins(5);
    t.h().tap("btnBomb");
    EXPECT_EQ(scene->getSelectedProp(), 1);
    t.h().tap("btnBomb");  // pressing again changes nothing
    EXPECT_EQ(scene->getSelectedProp(), 1);
    t.h().clearSounds();
    t.tapCell(5, 5);  // an empty cell: the hint toast, nothing charged
    EXPECT_EQ(GameData::getInstance()->getCoins(), 5);
    EXPECT_EQ(scene->getSelectedProp(), 1);
    // Counts the scene's direct children at z-order 1000, the order by which this test recognises
    // the toast. Another child given that order would be counted as well.
    auto toasts = [scene] {
        int n = 0;
        for (const auto& child : scene->getChildren())
            n += child->getLocalZOrder() == 1000;
        return n;
    };
    EXPECT_EQ(toasts(), 1);
    // The three phases add up to 1 s; the extra 0.05 s lets the last one finish and the toast be
    // removed.
    t.h().stepSeconds(1.05);
    EXPECT_EQ(toasts(), 0) << "in 0.25 s, stays 0.5 s, out in 0.25 s";
    // The star at column 3, row 1 has a twin of its colour right below it. An ordinary tap would
    // take both; the bomb leaves the lower one, as the rows at the end show.
    t.tapCell(3, 1);
    EXPECT_EQ(scene->getScore(), 5);
    EXPECT_EQ(GameData::getInstance()->getCoins(), 0);
    EXPECT_EQ(t.h().labelText("lblCoins"), "0");
    EXPECT_EQ(scene->getSelectedProp(), -1);
    // The button has to be back at rest once the prop is used: no action still running on it, and
    // full opacity whatever moment the action was stopped at.
    EXPECT_EQ(t.h().find("btnBomb")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(t.h().find("btnBomb")->getOpacity(), 255);
    EXPECT_EQ(t.count(t.h().playedSounds(), "sounds/bubbleStick.mp3"), 1);
    EXPECT_EQ(t.count(t.h().playedSounds(), "sounds/syms.wav"), 0) << "no tap sound, no burst";
    t.settle();
    EXPECT_EQ(t.rows(2), (std::vector<std::string>{"012.401234", "0123401234"}));
}

TEST(ClassicProps, TheColourPickerPointsAtTheStarAndStaysOnScreen) {
    ClassicScene t;
    storeRun(kBoard);
    GameScene* scene = t.start(true);
    auto* picker = t.h().find("layerProp");
    auto* pointer = picker->getChildByTag(1);
    const float hw = picker->getContentSize().width / 2;
    struct Case {
        int col;
        float pickerX, pointerX;
    };
    // Cells are 32 wide, so the star's centre is at col * 32 + 16: 16, 304 and 176. The picker is
    // centred there but kept within 0..320, hence hw and 320 - hw at the edges. The pointer is
    // placed from the picker's left edge, so at column 9 it stands at 304 - (320 - 2 * hw). Column
    // 5 counts as unclamped only while hw is at most 144.
    for (const auto& c :
         std::vector<Case>{{0, hw, 16}, {9, 320 - hw, 304 - (320 - 2 * hw)}, {5, 176, hw}}) {
        // Cancelling drops the selection, so each round has to choose the prop again.
        t.h().tap("btnColour");
        ASSERT_EQ(scene->getSelectedProp(), 2);
        t.tapCell(c.col, 1);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_FLOAT_EQ(picker->getPosition().x, c.pickerX) << "column " << c.col;
        EXPECT_FLOAT_EQ(picker->getPosition().y, 65 + 32 + 32 + 5);
        EXPECT_FLOAT_EQ(pointer->getPosition().x, c.pointerX) << "column " << c.col;
        t.h().clearSounds();
        ASSERT_TRUE(t.h().tap("pickCancel"));
        EXPECT_EQ(t.h().playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(scene->getSelectedProp(), -1);
    }
    // The run starts with 30 coins. The two changes that follow cost 5 each, 30 to 25 to 20,
    // though the first one puts colour 2 on a star that already has it.
    EXPECT_EQ(GameData::getInstance()->getCoins(), 30) << "cancelled changes cost nothing";
    t.h().tap("btnColour");
    t.tapCell(2, 0);
    ASSERT_TRUE(t.h().tap("pickColour2"));  // its own colour still costs
    EXPECT_EQ(scene->getGemType(2, 0), 2);
    EXPECT_EQ(GameData::getInstance()->getCoins(), 25);
    t.h().tap("btnColour");
    t.tapCell(2, 0);
    t.h().clearSounds();
    ASSERT_TRUE(t.h().tap("pickColour4"));
    EXPECT_EQ(t.h().playedSounds(),
              (std::vector<std::string>{"sounds/button_click.wav", "sounds/bubbleStick.mp3"}));
    EXPECT_EQ(scene->getGemType(2, 0), 4);
    EXPECT_EQ(GameData::getInstance()->getCoins(), 20);
    EXPECT_EQ(t.h().labelText("lblCoins"), "20");
}

TEST(ClassicProps, APickerStillOpenWhenTheStageEndsClosesWithoutACharge) {
    ClassicScene t;
    // Removing the 0s drops the 1 two rows; once it lands no move is left.
    storeRun({"1", "0.", "0.", "23"});
    // Order matters from here: the picker has to open before the 1 lands, because the landing is
    // what leaves no move and ends the stage. Afterwards the 1 rests on the 2 with the 3 beside
    // the 2, so no two equal stars touch.
    GameScene* scene = t.start(true);
    t.tapCell(0, 1);
    t.h().tap("btnColour");
    t.tapCell(1, 0);
    ASSERT_TRUE(t.h().find("layerProp")->isVisible());
    ASSERT_FALSE(scene->isGameOver()) << "the picker opened while the 1 was falling";
    t.settle();
    // settle() brings the star to rest; one more frame lets the scene find that no move is left.
    t.h().stepFrames(1);
    ASSERT_TRUE(scene->isGameOver());
    EXPECT_FALSE(t.h().find("layerProp")->isVisible());
    EXPECT_EQ(scene->getSelectedProp(), -1);
    EXPECT_EQ(scene->starPicture(1)->getNumberOfRunningActions(), 1u) << "only the end's blink";
    // The result of tap() is not checked, since the button is hidden. What counts is that neither
    // the coins nor the star's colour change.
    t.h().tap("pickColour1");  // hidden with its layer
    EXPECT_EQ(GameData::getInstance()->getCoins(), 30);
    EXPECT_EQ(scene->getGemType(1, 0), 3);
}

TEST(ClassicProps, RefreshGivesEveryStarAColourFromArc4randomUnlessAPropWaits) {
    ClassicScene t;
    storeRun(kBoard);
    GameScene* scene = t.start(true);
    // With the bomb selected, the refresh must neither recolour the board nor charge; the bomb has
    // to be used up first.
    t.h().tap("btnBomb");
    t.h().tap("btnRefresh");
    EXPECT_EQ(t.rows(2), (std::vector<std::string>{"0123401234", "0123401234"}));
    EXPECT_EQ(GameData::getInstance()->getCoins(), 30);
    t.tapCell(0, 0);  // the bomb is used
    t.settle();
    // One value for each star left, 1 + 9 * 2 = 19. They are queued only now, right before the
    // refresh that is to draw them.
    ASSERT_EQ(GameData::getInstance()->getCoins(), 25);
    // Columns outer, rows inner: column 0 has one star left, then two a column.
    for (std::uint32_t v = 0; v < 19; ++v)
        t.system().arc4.push_back(v * 7 + 3);
    t.h().tap("btnRefresh");
    // Built in the order of the draws. v * 7 + 3 modulo 5 runs 3, 0, 2, 4, 1 and repeats, so
    // column 0 gets 3 and column 1 gets 0 with 2 above it; a walk by rows would give another
    // board. The rows are listed top first, hence the index 1 - row.
    std::vector<std::string> expected = {"..........", ".........."};
    std::uint32_t v = 0;
    for (int col = 0; col < kBoardWidth; ++col) {
        for (int row = 0; row < (col == 0 ? 1 : 2); ++row)
            expected[1 - row][col] = static_cast<char>('0' + (v++ * 7 + 3) % 5);
    }
    EXPECT_EQ(t.rows(2), expected);
    EXPECT_EQ(GameData::getInstance()->getCoins(), 20);
    EXPECT_EQ(scene->starPicture(1)->getOpacity(), 0) << "fades in after its wait";
    t.h().stepSeconds(0.7);
    EXPECT_EQ(scene->starPicture(1)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(scene->starPicture(1)->getScale(), 1.0f);
}

TEST(ClassicProps, BothCoinButtonsOpenTheOfferAndTheMoreButtonClicksTwice) {
    struct Case {
        const char* button;
        int clicks;
    };
    for (const auto& c : std::vector<Case>{{"btnProp", 1}, {"btnPropMore", 2}}) {
        ClassicScene t;
        storeRun(kBoard);
        t.start(true);
        auto* more = dynamic_cast<engine::PushButton*>(t.h().find("btnPropMore"));
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->getTitleForState(engine::ControlState::Normal), "Get Coins");
        t.h().clearSounds();
        ASSERT_TRUE(t.h().tap(c.button));
        // The parentheses matter: they build a list of c.clicks equal names, the click sound once
        // or twice.
        EXPECT_EQ(t.h().playedSounds(),
                  std::vector<std::string>(c.clicks, "sounds/button_click.wav"))
            << c.button;
        EXPECT_EQ(t.h().findAll<AlertLayout>().size(), 1u) << c.button;
    }
}

TEST(ClassicProps, TheCoinOfferNeedsAVideoFewCoinsAndAtMostTwoVideosARun) {
    struct Case {
        bool videoReady;
        int videosThisRun, coins;
        bool offersVideo;
    };
    // The rows sit on both sides of each limit: 20 coins still get the video offer and 21 do not;
    // one video already watched allows another and two do not. Whenever one condition fails, the
    // plain alert comes instead.
    const std::vector<Case> cases = {{true, 0, 4, true},
                                     {true, 1, 20, true},
                                     {true, 2, 4, false},
                                     {true, 0, 21, false},
                                     {false, 0, 4, false}};
    for (const auto& c : cases) {
        ClassicScene t;
        t.h().host().setRewardedAdReady(c.videoReady);
        // Set before the scene starts. The run is resumed, not new, so the count is kept and the
        // later check can expect it to be one higher.
        GameData::getInstance()->setSessionCoinsRewardCount(c.videosThisRun);
        GameData::getInstance()->setCoins(c.coins);
        storeRun(kBoard);
        t.start(true);
        t.h().tap("btnProp");
        const auto offers = t.h().findAll<NoCoinsLayout>();
        const auto alerts = t.h().findAll<AlertLayout>();
        ASSERT_EQ(offers.size(), c.offersVideo ? 1u : 0u);
        ASSERT_EQ(alerts.size(), c.offersVideo ? 0u : 1u);
        const std::string coins = std::to_string(c.coins);
        if (!c.offersVideo) {
            EXPECT_EQ(alerts[0]->getContentLabel()->getString(),
                      "Not enough coins!\nYou have " + coins + " coins.");
            continue;
        }
        EXPECT_EQ(offers[0]->getContentLabel()->getString(),
                  "You have " + coins + " coins.\nWatch a video to get 10 coins?");
        // Forgets earlier messages, so that the list shows only what the confirm button sends.
        t.h().host().clear();
        t.h().tap("btnConfirm");
        EXPECT_EQ(t.h().host().messageNames(), std::vector<std::string>{"startRewardVideo"});
        // The video is counted when it starts, before any reward has arrived.
        EXPECT_EQ(GameData::getInstance()->getSessionCoinsRewardCount(), c.videosThisRun + 1);
        t.h().host().fireCallback("onAdVideoRewarded");
        EXPECT_EQ(GameData::getInstance()->getCoins(), c.coins + 10);
        EXPECT_EQ(t.h().labelText("lblCoins"), std::to_string(c.coins + 10));
        // A second reward callback for the same video must not pay again: 4 coins become 14 and
        // stay 14.
        t.h().host().fireCallback("onAdVideoRewarded");
        EXPECT_EQ(GameData::getInstance()->getCoins(), c.coins + 10) << "paid once";
    }
}

}  // namespace

namespace {

TEST(ClassicProps, TheCoinLabelFollowsOthersChangesOnlyForTheRecordAward) {
    classic_tests::ClassicScene t;
    classic_tests::storeRun(kBoard);
    t.start(true);
    // The second argument of addCoins() tells the kind of change. After kind 1 the label still
    // reads 30 although 37 coins are held; kind 2 makes it show the whole sum, 30 + 7 + 50 = 87,
    // and not just the last amount.
    GameData::getInstance()->addCoins(7, 1);  // someone else's ordinary change
    EXPECT_EQ(t.h().labelText("lblCoins"), "30");
    GameData::getInstance()->addCoins(50, 2);
    EXPECT_EQ(t.h().labelText("lblCoins"), "87");
}

}  // namespace
