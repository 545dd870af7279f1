// The balls drawn against the board they stand for: they agree at every step of play (a walk
// under way included), a drawn board that strayed from the model is caught, and a ball the sheet
// has no picture for never enters the board.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "LinesScene.h"
#include "TempDir.h"

namespace {

using lines_tests::Picture;
using lines_tests::pictureOf;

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

TEST_F(PlaySceneViewTest, APictureMovedOntoItsOwnCellStays) {
    start();  // the ball sheet
    engine::RefPtr<engine::Node> node = engine::Node::create();
    LinesBoardView view;
    view.setNode(node.get());
    ASSERT_TRUE(view.add({2, 3}, 1));
    GemSprite* gem = view.at({2, 3});
    EXPECT_EQ(view.move({2, 3}, {2, 3}), gem);
    ASSERT_EQ(view.at({2, 3}), gem);
    EXPECT_EQ(gem->getGemPoint(), (GemPoint{2, 3}));
    EXPECT_EQ(gem->getParent(), node.get());
    LinesBoard board;
    board.place({2, 3}, 1);
    EXPECT_TRUE(view.showsBoard(board, true));
    view.remove({2, 3});
}

TEST_F(PlaySceneViewTest, ABallTheSheetCannotShowIsNoBall) {
    // The game's sheet less the picture of type 3.
    std::ifstream in(std::string(PROJECT_RESOURCES_DIR) + "/syms.plist");
    std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = sheet.find("<key>syms/3.png</key>");
    ASSERT_NE(at, std::string::npos);
    const std::string end = "</dict>";
    sheet.erase(at, sheet.find(end, at) + end.size() - at);
    testing_support::TempDir fixtures;
    fixtures.write("syms.plist", sheet);
    harness_.reset();
    harness_ = std::make_unique<testing_support::GameHarness>(
        testing_support::GameHarnessOptions{.extraRoots = {fixtures.path().string()}});
    draws_.install();
    data().setIsFirstPlay(false);

    saveBoard({"313"});
    draws_.balls({3, 1, 4});  // the preview
    start();
    EXPECT_EQ(pictureOf(play()->getBoard().types(), 1), (Picture{".1"}));
    EXPECT_TRUE(play()->viewMatchesModel());
    EXPECT_EQ(play()->getNextGems(), (std::vector<int>{1, 4}));
}

}  // namespace
