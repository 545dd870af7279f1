// The balls drawn against the board they stand for: they agree at every step of play (a walk
// under way included), and a drawn board that strayed from the model is caught.
#include <gtest/gtest.h>

#include <functional>

#include "LinesScene.h"

namespace {

using lines_tests::gridOf;

class PlaySceneViewTest : public lines_tests::LinesSceneTest {
  protected:
    void SetUp() override { data().setIsFirstPlay(false); }
};

TEST_F(PlaySceneViewTest, TheBallsDrawnFollowTheBoardThroughPlay) {
    saveBoard({"....1", "", "", "", "", "1111", "", "", "", "3"}, 40);
    start();
    EXPECT_TRUE(play()->viewMatchesModel());
    EXPECT_EQ(play()->getBoard().types(), grid());
    tapCell({4, 9});
    EXPECT_TRUE(play()->viewMatchesModel());  // the selection shows on its ball only
    tapCell({4, 4});
    harness_->stepSeconds(0.25);
    ASSERT_TRUE(play()->isMoving());
    EXPECT_TRUE(play()->viewMatchesModel());  // the picture is on its way, the board knows
    harness_->stepSeconds(2);
    EXPECT_EQ(data().getScore(), 50);  // the line went, three balls came
    EXPECT_TRUE(play()->viewMatchesModel());
    EXPECT_EQ(play()->getBoard().types(), grid());
}

TEST_F(PlaySceneViewTest, ADrawnBoardThatStrayedFromTheModelIsCaught) {
    struct Case {
        const char* name;
        std::function<void(PlayScene*)> stray;
    };
    const Case cases[] = {
        {"a picture taken out of the board node",
         [](PlayScene* s) {
             s->gemAt({0, 0})->removeFromParent();
         }},
        {"a ball picture the board does not know",
         [](PlayScene* s) { s->getBoardNode()->addChild(GemSprite::create(3)); }},
        {"a picture of another type",
         [](PlayScene* s) {
             s->gemAt({1, 0})->init(4);
         }},
        {"a picture away from its cell",
         [](PlayScene* s) {
             s->gemAt({1, 0})->setPosition({100, 100});
         }},
        {"a picture that names another cell",
         [](PlayScene* s) {
             s->gemAt({0, 0})->setGemPoint({5, 5});
         }},
        {"a second ball showing the selection",
         [](PlayScene* s) {
             s->gemAt({1, 0})->selected(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveBoard({"..", "12"});
        start();
        tapCell({0, 0});
        ASSERT_TRUE(play()->viewMatchesModel());
        c.stray(play());
        EXPECT_FALSE(play()->viewMatchesModel());
    }
}

}  // namespace
