// What the classic scene tells the host: the advertisement loads, the full-screen advertisement or
// the rating request after a passed stage, and the advertisement after a failed one.
#include <gtest/gtest.h>

#include "ClassicSceneSupport.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::storeRun;

// Twelve stars, no two touching of one colour: the stage ends as soon as it is entered.
const std::vector<std::string> kTwelveLeft = {"10", "0101010101"};

// Readiness is set before start(), because the loads are expected while the layout loads. A
// missing interstitial shows up as a host message but a missing video only in rewardedLoads(), so
// with both missing the message list still holds one entry.
TEST(ClassicHost, LoadsAdvertisementsThatAreNotReadyWhenTheLayoutLoads) {
    for (bool ready : {false, true}) {
        ClassicScene t;
        t.h().host().setInterstitialAdReady(ready);
        t.h().host().setRewardedAdReady(ready);
        storeRun({"00"});
        t.start(true);
        EXPECT_EQ(t.h().host().messageNames(),
                  ready ? std::vector<std::string>{} : std::vector<std::string>{"loadScreenAd"});
        EXPECT_EQ(t.h().host().rewardedLoads(), ready ? 0 : 1);
    }
}

TEST(ClassicHost, APassedStageShowsAnAdvertisementOrAsksForARating) {
    struct Case {
        const char* what;
        int stage, score, storedHigh;
        bool ready;  // the interstitial; the rewarded video is ready unless `videoMissing`
        int secondsSinceLastAd;
        std::vector<std::string> messages;
        bool videoMissing = false;
    };
    // The first two rows differ by one second: 241 s since the last advertisement shows the next
    // one and 240 s does not, so the gap has to be more than 240 s. An interstitial that is not
    // ready is loaded for later, after the rating request if there is one.
    const std::vector<Case> cases = {
        {"high scores, ad ready, 241 s", 3, 8000, 9000, true, 241, {"showScreenAd"}},
        {"high scores, ad ready, 240 s", 3, 8000, 9000, true, 240, {"startRateInApp"}},
        {"high scores, no ad", 3, 8000, 9000, false, 1000, {"startRateInApp", "loadScreenAd"}},
        {"a high score of 6000, no video", 2, 6000, 0, false, 1000, {"loadScreenAd"}, true},
    };
    for (const auto& c : cases) {
        ClassicScene t;
        const int now = static_cast<int>(t.system().now);
        GameData::getInstance()->setHighScore(c.storedHigh);
        GameData::getInstance()->setLastShowAdTime(now - c.secondsSinceLastAd);
        t.h().host().setInterstitialAdReady(c.ready);
        t.h().host().setRewardedAdReady(!c.videoMissing);
        storeRun(kTwelveLeft, c.stage, c.score);
        GameScene* scene = t.start(true);
        // Drops what the start itself sent. The count of video loads has to restart here too: the
        // start already loads a missing video, and the check below expects just the one load of
        // the next stage.
        t.h().host().clear();
        t.h().stepSeconds(11);
        EXPECT_EQ(t.h().host().messageNames(), c.messages) << c.what;
        EXPECT_EQ(scene->getStage(), c.stage + 1) << c.what;
        EXPECT_EQ(t.h().host().rewardedLoads(), c.videoMissing ? 1 : 0)
            << c.what << ": the next stage asks for a video that is not ready";
        // Only a shown advertisement moves the stored time. front() needs every row of the table
        // to list at least one message.
        EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(),
                  c.messages.front() == "showScreenAd" ? now : now - c.secondsSinceLastAd)
            << c.what;
    }
}

// Stage 0 with no points and no move left ends below its target. Unlike after a passed stage, an
// interstitial that is not ready is not loaded here, so the message list stays empty and the
// stored time stays 0.
TEST(ClassicHost, AFailedStageShowsAReadyAdvertisement) {
    for (bool ready : {true, false}) {
        ClassicScene t;
        t.h().host().setInterstitialAdReady(ready);
        storeRun(kTwelveLeft, 0, 0);
        t.start(true);
        t.h().host().clear();
        t.h().stepSeconds(9);
        EXPECT_EQ(t.h().host().messageNames(),
                  ready ? std::vector<std::string>{"showScreenAd"} : std::vector<std::string>{});
        EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(),
                  ready ? static_cast<int>(t.system().now) : 0);
    }
}

}  // namespace
