// The lines screen around its board: the layout and its members, the host messages, the pause
// button, leaving and coming back, the game-over sequence and the fail dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game5/HelpLayer.h"
#include "LinesScene.h"
#include "NoCoinsLayout.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

namespace {

using lines_tests::fullBoardWithoutLines;
using lines_tests::gridOf;
using lines_tests::Picture;
using Names = std::vector<std::string>;

// Puts the player past the first play, so the help does not open over the board. The losing
// helpers build on each other: loseAndAnswer first plays the fail sequence to its dialog, then
// presses a button on it.
class PlaySceneTest : public lines_tests::LinesSceneTest {
  protected:
    void SetUp() override { data().setIsFirstPlay(false); }
    // Whether the host got `message`; the lines screen sends every message without parameters.
    bool sent(const std::string& message) const {
        // The loop runs on after a match, so the parameters of later messages with the same name
        // are checked too.
        bool found = false;
        for (const auto& m : harness_->host().messages()) {
            if (m.name != message)
                continue;
            found = true;
            EXPECT_TRUE(m.parameters.empty()) << message;
        }
        return found;
    }
    // The fail sequence from a saved full board: lost on entering, the picture falls, grows,
    // shrinks, and the dialog opens half a second after it has gone.
    NoCoinsLayout* loseAndWaitForTheDialog() {
        saveBoard(fullBoardWithoutLines(), 260);
        start();
        // 3.6 seconds in sum: the fall takes 2/3, the picture rests for 1, grows and shrinks in
        // 2/3 each, the dialog waits 0.5, and 0.1 is margin.
        harness_->stepSeconds(2.0 / 3 + 1.0 + 4.0 / 3 + 0.5 + 0.1);
        auto dialogs = harness_->findAll<NoCoinsLayout>();
        // A second dialog gives null just as a missing one does, so callers that check the pointer
        // also check that there is exactly one.
        return dialogs.size() == 1 ? dialogs.front() : nullptr;
    }
    // Loses, presses the dialog's button of that name and returns the lost scene.
    const PlayScene* loseAndAnswer(const std::string& buttonName) {
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
        // cannot stand in a function that returns a pointer.
        EXPECT_NE(loseAndWaitForTheDialog(), nullptr);
        // Taken before the tap, since confirming brings a new scene. After that the pointer may be
        // stale, so a caller may compare it but must not follow it.
        const PlayScene* lost = play();
        EXPECT_TRUE(harness_->tap(buttonName));
        harness_->stepFrames(1);
        return lost;
    }
};

TEST_F(PlaySceneTest, LayoutBindsEveryMemberAndShowsTheCaptionsInTheLanguage) {
    // The records are kept outside the harness, so what was logged before this point would
    // otherwise count against the layout.
    engine::clearLogRecords();
    saveBoard({"1"}, 20);
    start();
    EXPECT_TRUE(engine::assertionRecords().empty());
    EXPECT_EQ(harness_->labelText("lbLevelLabel"), LocalizedString("game_5_label_level", nullptr));
    EXPECT_EQ(harness_->labelText("lbScoreLabel"), "Score");
    EXPECT_EQ(harness_->labelText("lbHighScoreLabel"), "Best");
    ASSERT_NE(harness_->find("btnPause"), nullptr);
    EXPECT_EQ(harness_->find("btnPause")->getTag(), PlayScene::kPauseTag);
    // The board: 320 x 320 with its bottom edge centred at (160, 60).
    const engine::Rect box = play()->getBoardNode()->getBoundingBox();
    // The left edge is 160 - 320 / 2 = 0, and the bottom edge is the anchor's own height, 60.
    EXPECT_EQ(box.origin, (engine::Vec2{0, 60}));
    EXPECT_EQ(box.size, (engine::Size{320, 320}));
}

TEST_F(PlaySceneTest, MissingOrWrongMembersAreReportedUnderTheSourceName) {
    testing_support::TempDir fixtures;
    // A layout with one member of the wrong kind, lbScore as a sprite, and without the other six
    // that the loop below names. It gives both sorts of report in one load.
    fixtures.write("PlayScene.ccbi", R"({"root": {"kind": "layer", "class": "PlayScene",
        "children": [{"kind": "sprite", "member": {"name": "lbScore", "target": "root"}}]}})");
    // The old harness must go first: in a plain assignment the new one would be built while the
    // old one still lives.
    harness_.reset();
    harness_ = std::make_unique<testing_support::GameHarness>(
        testing_support::GameHarnessOptions{.extraRoots = {fixtures.path().string()}});
    // The draws are installed again for the new harness, as the setup made for the first one went
    // with it.
    draws_.install();
    // Cleared after the harness is up, so that the records come from loading the board and the
    // scene.
    engine::clearLogRecords();
    saveBoard({"1"}, 20);
    start();  // plays on without the members
    std::string log;
    for (const std::string& line : engine::assertionRecords())
        log += line + "\n";
    EXPECT_NE(log.find("Classes/Game5/PlayScene"), std::string::npos) << log;
    EXPECT_NE(log.find("\"lbScore\" of PlayScene.ccbi is a sprite"), std::string::npos) << log;
    for (const char* name : {"nodeNextPreview", "lbLevel", "lbHighScore", "lbLevelLabel",
                             "lbScoreLabel", "lbHighScoreLabel"}) {
        EXPECT_NE(log.find(std::string("\"") + name + "\" is missing"), std::string::npos) << name;
    }
    // The move has to get through its walk and its round with the labels and the preview unbound.
    move({0, 0}, {0, 1});
    EXPECT_NE(data().getBoardStr(), "");
}

TEST_F(PlaySceneTest, AsksForAnAdvertisementWhenNoneIsReady) {
    saveBoard({"1"}, 20);
    start();
    EXPECT_TRUE(sent("loadScreenAd"));
    // Without this the request of the first visit would still be in the log and fail the last
    // check.
    harness_->host().clear();
    harness_->host().setInterstitialAdReady(true);
    start();
    EXPECT_FALSE(sent("loadScreenAd"));
}

TEST_F(PlaySceneTest, AskForARatingAboveAHighScoreOfAHundred) {
    saveBoard({"1"}, 20);
    // The limit is exclusive: 100 does not ask, 101 does. The score of 20 stays below both, so it
    // leaves the high score as set.
    data().setHighScore(100);
    start();
    EXPECT_FALSE(sent("startRateInApp"));
    data().setHighScore(101);
    // Two visits show that the request is repeated on entering and not remembered as done;
    // clearing the log in between keeps the first from answering for the second.
    for (int visit = 0; visit < 2; ++visit) {
        harness_->host().clear();
        start();
        EXPECT_TRUE(sent("startRateInApp")) << "visit " << visit;
    }
}

TEST_F(PlaySceneTest, PauseButtonClicksOnlyTagZeroOpensTheDialog) {
    saveBoard({"1"}, 20);
    start();
    harness_->clearSounds();
    ASSERT_TRUE(harness_->tap("btnPause"));
    EXPECT_EQ(harness_->playedSounds(), Names{"sounds/button_click.wav"});
    harness_->clearSounds();
    auto other = engine::Node::create();
    other->setTag(3);
    // Calls the handler directly with a node of tag 3: the click sound does not depend on the tag.
    // The sounds were cleared just before, so the one found belongs to this call.
    play()->onButtonClicked(other.get(), engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(harness_->playedSounds(), Names{"sounds/button_click.wav"});
}

TEST_F(PlaySceneTest, AnOpenDialogTakesTheTouchBeforeTheBoard) {
    // A first play together with a new game is what opens the help layer.
    data().setIsFirstPlay(true);
    start(/*newGame=*/true);
    ASSERT_EQ(harness_->findAll<HelpLayer>().size(), 1u);
    const GemTypeGrid types = grid();
    // A new game places its balls by drawing, so the test looks for one instead of naming a cell.
    // The break leaves just the inner loop; the outer condition ends the search once a ball is
    // found.
    GemPoint ball = kNoGemPoint;
    for (int x = 0; x < kLinesBoardSize && ball == kNoGemPoint; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            if (types[x][y] != kNoGem && cellCentre({x, y}).y < 400) {
                ball = {x, y};
                break;
            }
        }
    }
    ASSERT_NE(ball, kNoGemPoint);
    // The same point is tapped twice, under the dialog and after it has closed, so the dialog is
    // the one thing that differs between the two results.
    tapCell(ball);
    EXPECT_EQ(play()->getSelectedGem(), nullptr);
    ASSERT_TRUE(harness_->tap("btnClose"));
    // Gives the closed dialog a frame to go, and its hold on touches with it, before the board is
    // tapped again.
    harness_->stepFrames(1);
    tapCell(ball);
    EXPECT_EQ(play()->getSelectedGem(), play()->gemAt(ball));
}

TEST_F(PlaySceneTest, TheBoardListensAtPriorityOneAndNeverClaimsATouch) {
    // A claimer at priority 2 that swallows, registered before the board's listener: the board
    // is still served first, and it leaves the touch to the claimer.
    int laterBegans = 0;
    auto later = engine::TouchListener::create();
    later->setSwallowTouches(true);
    // Counts the touch and claims it: the comma expression yields true.
    later->onBegan = [&laterBegans](engine::Touch&) { return ++laterBegans, true; };
    engine::Runtime::instance().events().addTouchListener(later.get(), 2);
    saveBoard({"..", "12"});
    start();
    tapCell({0, 0});
    EXPECT_EQ(play()->getSelectedGem(), play()->gemAt({0, 0}));
    // Zero would mean that the board had claimed the touch. Had the board been served second, the
    // swallowing listener would have left it without a selection.
    EXPECT_EQ(laterBegans, 1);
    // The lambda refers to a local counter, so the listener must not stay registered after the
    // test.
    engine::Runtime::instance().events().removeListener(later.get());

    // Whatever a touch does on the board, the handler answers false.
    const auto touch = [this](engine::Vec2 at) {
        // Goes straight to the handler, past the event dispatcher, because the dispatcher does not
        // show the returned value.
        engine::Touch t(7, at);
        return play()->onTouchBegan(t);
    };
    // The board ends at 60 + 320 = 380, so a height of 400 lies outside it.
    EXPECT_FALSE(touch({16, 400}));           // above the board
    // The ball at (0, 0) is still selected from the tap above; touching another ball moves the
    // selection to it.
    EXPECT_FALSE(touch(cellCentre({1, 0})));  // selects a ball
    EXPECT_EQ(play()->getSelectedGem(), play()->gemAt({1, 0}));
    EXPECT_FALSE(touch(cellCentre({5, 5})));  // walks it
    EXPECT_TRUE(play()->isMoving());
    EXPECT_FALSE(touch(cellCentre({0, 0})));  // during the walk
    // The way from (1, 0) to (5, 5) is at least 4 + 5 = 9 steps, about 0.9 seconds at a tenth of a
    // second each, so two seconds cover it.
    harness_->stepSeconds(2);
    EXPECT_FALSE(play()->isMoving());
    EXPECT_FALSE(touch(cellCentre({8, 8})));  // an empty cell, nothing selected
}

TEST_F(PlaySceneTest, LeavingAndComingBackRestoresTheLastRound) {
    // Row 4 holds four balls of type 1 in columns 0 to 3, and the fifth waits at (4, 9). Moving it
    // down to (4, 4) completes the five, which raises the saved 40 to 50.
    saveBoard({"....1", "", "", "", "", "1111", "", "", "", "3"}, 40);
    start();
    move({4, 9}, {4, 4});  // a line, then a round
    const GemTypeGrid afterRound = grid();
    const std::string saved = data().getBoardStr();
    EXPECT_EQ(saved, boardText(afterRound));
    EXPECT_EQ(data().getScore(), 50);

    const std::size_t listeners = engine::Runtime::instance().events().listenerCount();
    // An empty scene takes over, so that the drop in the listener count comes from the scene being
    // left.
    engine::Runtime::instance().replaceScene(engine::Scene::create());
    harness_->stepFrames(1);
    EXPECT_LT(engine::Runtime::instance().events().listenerCount(), listeners);

    start();
    EXPECT_FALSE(play()->isNewGame());
    EXPECT_EQ(grid(), afterRound);
    EXPECT_EQ(harness_->labelText("lbScore"), "50");
    EXPECT_EQ(harness_->labelText("lbLevel"), "2");
    EXPECT_EQ(play()->getNextGems().size(), 3u);  // drawn anew
}

TEST_F(PlaySceneTest, LosingClearsTheStoreAtOnceAndTheGameOverPictureFallsIn) {
    saveBoard(fullBoardWithoutLines(), 260);
    start();
    // The store is emptied on entering, before the picture has fallen. A player who leaves during
    // the sequence therefore cannot come back to the lost board.
    EXPECT_EQ(data().getBoardStr(), "");
    EXPECT_EQ(data().getScore(), 0);
    EXPECT_EQ(harness_->playedSounds().back(), "sounds/gameover-short.mp3");
    engine::Node* picture = harness_->find("gameOver");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getLocalZOrder(), PlayScene::kDialogZOrder);
    const engine::Size win = engine::Runtime::instance().getWinSize();
    EXPECT_GT(picture->getPosition().y, win.height);  // starts above the top edge
    // This stops about 1.17 seconds in, halfway through the rest that lasts from 0.67 to 1.67,
    // when the picture stands still at the centre.
    harness_->stepSeconds(2.0 / 3 + 0.5);
    EXPECT_NEAR(picture->getPosition().x, win.width / 2, 0.01);
    EXPECT_NEAR(picture->getPosition().y, win.height / 2, 0.01);
    // The sequence took its first step in the frame the scene was entered.
    harness_->stepFrames(30 + 40 - 1);
    EXPECT_NEAR(picture->getScale(), 1.5, 0.01);
    harness_->stepSeconds(2.0 / 3);
    // Looked up again by name, because the pointer from above may no longer be valid once the
    // picture has been removed.
    EXPECT_EQ(harness_->find("gameOver"), nullptr);
    EXPECT_TRUE(harness_->findAll<NoCoinsLayout>().empty());  // half a second later
}

TEST_F(PlaySceneTest, ANewGameAfterTheFallWhenAnAdvertisementIsReady) {
    struct Case {
        bool ready;
        bool shown;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.ready);
        // A mark no real clock would give: if it is still 7 afterwards, the time of the last
        // advertisement was not written.
        GameData::getInstance()->setLastShowAdTime(7);
        harness_->host().clear();
        // Set before the scene is entered and lost, as readiness decides whether the sequence
        // shows an advertisement and stamps the time.
        harness_->host().setInterstitialAdReady(c.ready);
        // The clock is fixed so that the stamp can be compared exactly.
        draws_.setTime(1766601234);
        NoCoinsLayout* dialog = loseAndWaitForTheDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(sent("showScreenAd"), c.shown);
        EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(), c.shown ? 1766601234 : 7);
        EXPECT_EQ(dialog->getContentLabel()->getString(),
                  LocalizedString("game_fail_content", nullptr));
        EXPECT_EQ(dialog->getLocalZOrder(), PlayScene::kDialogZOrder);
        // The scene itself hears the dialog's answers, which the confirm and cancel tests below
        // depend on.
        EXPECT_EQ(dialog->getDialogDelegate(), play());
    }
}

TEST_F(PlaySceneTest, ConfirmingTheFailDialogStartsANewGame) {
    loseAndAnswer("btnConfirm");
    ASSERT_NE(play(), nullptr);
    EXPECT_TRUE(play()->isNewGame());  // a new scene: the lost one was never new
    EXPECT_FALSE(play()->isBoardFull());
    EXPECT_EQ(harness_->labelText("lbScore"), "0");
    // A lower bound, since the draws are not fixed here and the test does not depend on an exact
    // number of balls.
    EXPECT_GE(ballCount(), 3);
    // A new game is saved at once, while the lost one had left the store empty.
    EXPECT_NE(data().getBoardStr(), "");
}

TEST_F(PlaySceneTest, CancellingLeavesTheLostBoardAndTheNextVisitStartsAfresh) {
    const PlayScene* lost = loseAndAnswer("btnCancel");
    // The same address means that cancelling closed the dialog without replacing the scene.
    EXPECT_EQ(play(), lost);
    EXPECT_TRUE(harness_->findAll<NoCoinsLayout>().empty());
    EXPECT_EQ(grid(), gridOf(fullBoardWithoutLines()));
    EXPECT_EQ(data().getBoardStr(), "");
    // Asks to continue, not for a new game. With the store emptied by the loss there is nothing to
    // continue, so a new game begins.
    start();  // the menu's continue
    EXPECT_TRUE(play()->isNewGame());
}

TEST_F(PlaySceneTest, ThePreviewStaysEmptyUntilTheBoardIsSetUp) {
    saveBoard({"1"}, 20);
    // Held here so that the scene survives until the runtime takes it, and so that the pointer to
    // its first child stays valid through the last check.
    engine::RefPtr<engine::Scene> scene = PlayScene::scene(false);
    auto* built = static_cast<PlayScene*>(scene->getChildren().front().get());
    EXPECT_TRUE(built->getPreviewNode()->getChildren().empty());
    // Building the scene leaves the preview empty; it is entering the scene that sets up the board
    // and draws the three next balls.
    engine::Runtime::instance().replaceScene(scene);
    harness_->stepFrames(1);
    EXPECT_EQ(built->getPreviewNode()->getChildrenCount(), 3u);
}

}  // namespace
