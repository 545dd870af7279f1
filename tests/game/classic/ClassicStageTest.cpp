// Stages through the harness: the settle check ending a stage, passing at exactly the target,
// the end show's timing, the target announced once, the record-break award across runs, and
// the furthest stage kept by the store.
#include <gtest/gtest.h>

#include "AlertLayout.h"
#include "ClassicSceneSupport.h"
#include "classic/StageRules.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::store;
using classic_tests::storeRun;

// Twelve stars, no two touching of one colour.
const std::vector<std::string> kTwelveLeft = {"10", "0101010101"};

TEST(ClassicStage, PassesAtExactlyTheTargetAndFailsOnePointShort) {
    // A pair of 0s (20 points) and two lone stars left (bonus 1920); stage 3 needs 8000.
    for (int startScore : {6060, 6059}) {
        const bool passes = startScore == 6060;
        ClassicScene t;
        storeRun({"0012"}, 3, startScore);
        GameScene* scene = t.start(true);
        t.tapCell(0, 0);
        t.settle();
        t.h().stepFrames(2);
        ASSERT_TRUE(scene->isGameOver()) << "no move left";
        EXPECT_EQ(t.h().labelText("lbLeftCount"), "2 stars left");
        EXPECT_EQ(t.h().labelText("lbBonusScore"), "Bonus: 1920");
        EXPECT_EQ(scene->getStage(), passes ? 4 : 3);
        EXPECT_EQ(store().getBool("fail", false), !passes);
        EXPECT_FALSE(dynamic_cast<engine::PushButton*>(t.h().find("btnPause"))->isEnabled());
        t.h().clearSounds();
        t.h().stepSeconds(6.5);
        EXPECT_EQ(scene->getScore(), 8000 - (passes ? 0 : 1)) << "the bonus joins the score";
        const auto sounds = t.h().playedSounds();
        EXPECT_EQ(t.count(sounds, passes ? "sounds/win.wav" : "sounds/gameover-short.mp3"), 1);
        if (passes) {
            t.h().stepSeconds(3);
            EXPECT_EQ(t.h().labelText("lblStage"), "5") << "the next stage has started";
            EXPECT_EQ(t.h().labelText("lblTarget"), std::to_string(getStageTarget(4)));
            EXPECT_EQ(t.count(t.h().playedSounds(), "sounds/info_swoop_in1.wav"), 1);
            EXPECT_FALSE(scene->isGameOver());
            EXPECT_EQ(store().getInt("stageInitScore", 0), 8000);
        } else {
            EXPECT_FALSE(store().getBool("saved", true));
            EXPECT_EQ(GameData::getInstance()->getLastScore(), 7999);
            t.h().stepSeconds(1);
            EXPECT_TRUE(t.h().find("layerContinue")->isVisible());
        }
    }
}

TEST(ClassicStage, TheTargetIsAnnouncedOncePerStage) {
    ClassicScene t;
    GameData::getInstance()->setHighScore(100000);  // no record in sight
    storeRun({"1122"}, 0, 980);
    GameScene* scene = t.start(true);
    t.h().clearSounds();
    t.tapCell(0, 0);
    EXPECT_EQ(scene->getScore(), 1000);
    t.settle();
    t.tapCell(0, 0);  // the 2s, moved into the closed columns
    t.h().stepSeconds(8);
    EXPECT_EQ(scene->getScore(), 1020 + 2000);
    EXPECT_EQ(t.count(t.h().playedSounds(), "sounds/finish-stage.wav"), 1);
}

TEST(ClassicStage, TheRecordAwardComesOnceAndNeverInAFirstRun) {
    {
        ClassicScene first;
        storeRun({"001122"});
        GameScene* scene = first.start(true);
        first.tapCell(0, 0);
        EXPECT_EQ(GameData::getInstance()->getHighScore(), 20);
        EXPECT_EQ(first.h().labelText("lblHighScore"), "20");
        EXPECT_EQ(GameData::getInstance()->getCoins(), 30) << "a first run earns no award";
        EXPECT_EQ(scene->getChildByTag(GameScene::kRecordAlertTag), nullptr);
        EXPECT_TRUE(store().getBool("newHighScoreAwarded", false)) << "spent for this run";
    }
    // A later run (each harness has a store of its own, so the first run's results are set).
    ClassicScene second;
    GameData::getInstance()->setHighScore(20);
    store().setBool("newHighScoreAwarded", false);  // as a new run leaves it
    storeRun({"001122"});
    GameScene* scene = second.start(true);
    second.h().clearSounds();
    second.tapCell(0, 0);
    EXPECT_EQ(GameData::getInstance()->getCoins(), 30) << "20 does not beat 20";
    second.settle();
    second.tapCell(0, 0);
    EXPECT_EQ(scene->getScore(), 40);
    EXPECT_EQ(GameData::getInstance()->getCoins(), 80);
    EXPECT_EQ(second.h().labelText("lblCoins"), "80");
    auto* alert = dynamic_cast<AlertLayout*>(scene->getChildByTag(GameScene::kRecordAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getContentLabel()->getString(), "New record!\nYou get 50 coins.");
    EXPECT_EQ(alert->getLocalZOrder(), 100);
    EXPECT_EQ(second.count(second.h().playedSounds(), "sounds/finish-stage.wav"), 1);
    ASSERT_TRUE(second.h().tap("btnConfirm")) << "the award's alert closes";
    second.settle();
    second.tapCell(0, 0);
    EXPECT_EQ(scene->getScore(), 60);
    EXPECT_EQ(GameData::getInstance()->getCoins(), 80) << "once a run";
}

TEST(ClassicStage, TheRecordAlertStillOpenGoesWhenTheStageCloses) {
    for (int startScore : {0, 900}) {  // failed (20 + 1920 < 3000 at stage 1) and passed
        ClassicScene t;
        GameData::getInstance()->setHighScore(10);
        storeRun({"0012"}, 1, startScore);
        GameScene* scene = t.start(true);
        t.tapCell(0, 0);  // beats the stored 10: the award and its alert; then no move is left
        ASSERT_NE(scene->getChildByTag(GameScene::kRecordAlertTag), nullptr);
        t.h().stepSeconds(4);
        ASSERT_TRUE(scene->isGameOver());
        EXPECT_NE(scene->getChildByTag(GameScene::kRecordAlertTag), nullptr) << "still open";
        t.h().clearSounds();
        t.h().stepSeconds(2.5);
        const bool passed = startScore + 20 + 1920 >= 3000;
        ASSERT_EQ(
            t.count(t.h().playedSounds(), passed ? "sounds/win.wav" : "sounds/gameover-short.mp3"),
            1);
        EXPECT_EQ(scene->getChildByTag(GameScene::kRecordAlertTag), nullptr)
            << (passed ? "passed" : "failed");
    }
}

TEST(ClassicStage, TwelveStarsLeftVanishEightByEightThenTogether) {
    ClassicScene t;
    storeRun(kTwelveLeft, 0, 0);
    GameScene* scene = t.start(true);
    t.h().stepFrames(1);
    ASSERT_TRUE(scene->isGameOver());
    // Held here: the pictures leave the board when the bonus starts to fly.
    std::vector<engine::RefPtr<engine::Sprite>> stars;
    for (int index : {10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        stars.emplace_back(scene->starPicture(index));
    auto visible = [&] {
        int n = 0;
        for (const auto& s : stars)
            n += s->isVisible();
        return n;
    };
    // The panel fades in for 2 s first; the left stars blink 3 times in its first second.
    t.h().stepFrames(90);
    ASSERT_EQ(visible(), 12);
    t.h().clearSounds();
    int frame = 90;
    while (visible() == 12 && frame < 200) {
        t.h().stepFrames(1);
        ++frame;
    }
    ASSERT_NEAR(frame, 120, 2) << "after the 2 s fade";
    std::vector<int> drops;  // frames after the first hide at which stars were hidden
    int bonusFrame = -1;
    int last = visible();
    for (int f = 1; f <= 60; ++f) {
        t.h().stepFrames(1);
        for (int now = visible(); last > now; --last)
            drops.push_back(f);
        for (auto* label : t.h().findAll<engine::Label>()) {
            if (bonusFrame < 0 && label->getParent() == scene && label->getString() == "Bonus: 0")
                bonusFrame = f;
        }
    }
    // Star i (i <= 7) at 0.1 * i s after the first, the other four together at 0.8 s.
    EXPECT_EQ(drops, (std::vector<int>{5, 11, 17, 23, 29, 35, 41, 47, 47, 47, 47}));
    EXPECT_EQ(bonusFrame, 53) << "0.9 s after the clearing began";
    EXPECT_EQ(t.count(t.h().playedSounds(), "sounds/bubbleStick.mp3"), 9) << "8 + the ninth";
}

TEST(ClassicStage, TheFurthestStageIsRaisedOnlyPastTheStoredIndex) {
    struct Case {
        int storedMax, stage, expected;
    };
    for (const auto& c : std::vector<Case>{{0, 0, 1}, {5, 2, 5}, {3, 3, 4}, {2, 3, 4}}) {
        ClassicScene t;
        GameData::getInstance()->setMaxLevel(c.storedMax);
        storeRun(kTwelveLeft, c.stage, getStageTarget(c.stage));
        GameScene* scene = t.start(true);
        t.h().stepFrames(1);
        ASSERT_TRUE(scene->isGameOver());
        EXPECT_EQ(GameData::getInstance()->getMaxLevel(), c.expected)
            << "max " << c.storedMax << ", stage " << c.stage;
    }
    ClassicScene failing;
    GameData::getInstance()->setMaxLevel(0);
    storeRun(kTwelveLeft, 0, 0);
    failing.start(true);
    failing.h().stepFrames(1);
    EXPECT_EQ(GameData::getInstance()->getMaxLevel(), 0);
}

}  // namespace
