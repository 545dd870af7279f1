// The alert dialog and the lines mode's help dialog over an opener screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AlertLayout.h"
#include "DialogTestScreen.h"
#include "Game5/HelpLayer.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "services/LocalizedString.h"

namespace {

using dialog_tests::OpenerScreen;
using engine::ControlState;
using engine::RefPtr;
using engine::Vec2;

// Until start() has run, harness_ and screen_ are null. screen_ is a plain pointer to the opener
// run on the current harness, and it is replaced whenever start() runs again.
class AlertAndHelpTest : public ::testing::Test {
  protected:
    void start(const std::string& language = "en") {
        // The old engine goes before the new one is made; a plain assignment would build the
        // second while the first still lives. Log records are cleared after start-up, so
        // assertionRecords() later holds only what came after it.
        harness_.reset();
        harness_ = dialog_tests::startEngine(language);
        engine::clearLogRecords();
        screen_ = dialog_tests::runOpener(*harness_);
    }
    // The screen keeps the dialog after this returns, but the plain pointer is good only while
    // something holds the dialog. A test that looks at it after closing needs a RefPtr of its own.
    template <typename Dialog>
    Dialog* show(RefPtr<Dialog> dialog, int z) {
        screen_->addChild(dialog, z);
        harness_->stepFrames(1);
        return dialog.get();
    }
    void tapNode(const engine::Node* node) { harness_->tap(harness_->centreOf(node)); }

    std::unique_ptr<testing_support::GameHarness> harness_;
    OpenerScreen* screen_ = nullptr;
};

TEST_F(AlertAndHelpTest, AlertStartsLocalizedKeepsItsLayoutWidthAndTakesTheText) {
    start();
    RefPtr<AlertLayout> alert = AlertLayout::getLayer();
    ASSERT_NE(alert->getContentLabel(), nullptr);
    ASSERT_NE(alert->getConfirmButton(), nullptr);
    EXPECT_TRUE(engine::assertionRecords().empty());
    EXPECT_EQ(alert->getContentLabel()->getString(), LocalizedString("no_coins_content", nullptr));
    EXPECT_FLOAT_EQ(alert->getContentLabel()->getWidth(), 276);  // as the layout gives it
    EXPECT_EQ(alert->getConfirmButton()->getTitleForState(ControlState::Normal), "OK");
    alert->setContent("You get 50 coins.");
    EXPECT_EQ(alert->getContentLabel()->getString(), "You get 50 coins.");
}

TEST_F(AlertAndHelpTest, AlertIsModalAndItsButtonClosesItWhateverTheTag) {
    // Each tag gets a fresh screen, so the counters start at 0 and one press must give exactly one
    // answer. That answer is 0 for each of these tags.
    for (int tag : {0, 1, 1001, -5}) {
        SCOPED_TRACE(tag);
        start();
        // Held here because the parent is read after the alert has removed itself.
        RefPtr<AlertLayout> alert(show(AlertLayout::getLayer(), 100));
        alert->setAlertDialogDelegate(screen_);
        alert->getConfirmButton()->setTag(tag);

        tapNode(screen_->screenButton());
        // This point reaches the board when no dialog is open, as the end of
        // HelpClosesOnTagZeroOnlyAndClicksEitherWay shows, so a count of 0 means the alert kept
        // the touch from it.
        harness_->tap(Vec2{300, 400});
        EXPECT_EQ(screen_->screenButtonPresses, 0);
        EXPECT_EQ(screen_->boardTouches, 0);

        harness_->clearSounds();
        tapNode(alert->getConfirmButton());
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_EQ(screen_->alertAnswers, std::vector<int>{0});
        EXPECT_EQ(harness_->playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    }
}

TEST_F(AlertAndHelpTest, AlertWithoutADelegateJustCloses) {
    start();
    AlertLayout* alert = show(AlertLayout::getLayer(), 100);
    EXPECT_EQ(alert->getAlertDialogDelegate(), nullptr);
    ASSERT_TRUE(harness_->tap("btnConfirm"));
    EXPECT_EQ(harness_->find("btnConfirm"), nullptr);
    EXPECT_TRUE(screen_->alertAnswers.empty());
}

TEST_F(AlertAndHelpTest, HelpShowsItsPictureAndAlwaysUsesTheWhiteBitmapFont) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        start(language);
        RefPtr<HelpLayer> help = HelpLayer::getLayer();
        EXPECT_TRUE(engine::assertionRecords().empty());
        ASSERT_NE(help->getImage(), nullptr);
        // The cache hands out one texture for a picture it holds, so comparing pointers is enough
        // to tell which file is shown.
        EXPECT_EQ(help->getImage()->getTexture(),
                  engine::TextureCache::instance().load("help.png").get());
        ASSERT_NE(help->getButtonLayer(), nullptr);
        auto* close = dynamic_cast<engine::PushButton*>(help->getButtonLayer()->getChildByTag(0));
        ASSERT_NE(close, nullptr);
        for (ControlState state : {ControlState::Normal, ControlState::Highlighted}) {
            EXPECT_EQ(close->getTitleColorForState(state), engine::Color3B::White);
            EXPECT_EQ(close->getTitleBitmapFontForState(state), "font/font_white.fnt");
        }
        EXPECT_FLOAT_EQ(close->getTitleLabelAnchor().y, 0.4f);
        EXPECT_EQ(close->getTitleForState(ControlState::Normal),
                  LocalizedString("help_close", nullptr));
        // If the lookup gave back the key for a missing string, the check above would still pass,
        // since both sides would be the key; this one would not.
        EXPECT_NE(close->getTitleForState(ControlState::Normal), "help_close");
    }
}

// The shipped layout already names "help.png"; here it gives the image another picture, which
// the dialog must replace.
TEST_F(AlertAndHelpTest, HelpReplacesTheLayoutsPictureWithHelpPng) {
    testing_support::TempDir dir;
    dir.write("HelpLayer.ccbi", R"({
      "root": { "kind": "layer", "class": "HelpLayer", "children": [
        { "kind": "sprite", "member": {"name": "image", "target": "root"},
          "file": "images/coin.png" },
        { "kind": "layer", "member": {"name": "layerButtons", "target": "root"} } ] } })");
    // The directory passed in has to win over the shipped resources, so that the layout written
    // above is the one loaded. No opener is needed, since the dialog is only built, not shown.
    harness_ = dialog_tests::startEngine("en", {dir.path().string()});
    RefPtr<HelpLayer> help = HelpLayer::getLayer();
    ASSERT_NE(help->getImage(), nullptr);
    const auto picture = engine::TextureCache::instance().load("help.png");
    // Two null textures would compare equal below, so the picture must be there first.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(help->getImage()->getTexture(), picture.get());
}

// The page has more pixels than the content scale asks for; the dialog fits it, proportions
// kept, into the room the layout gives the image (its size there), or shows it at its own size
// when the image had none.
TEST_F(AlertAndHelpTest, HelpFitsThePageIntoTheImagesRoom) {
    struct Case {
        const char* name;
        const char* image;  // the image sprite's properties in the layout
        engine::Size shown;
    };
    // At its own size the page is 560 by 720, and it is scaled by the smaller of width / 560 and
    // height / 720. A room of 140 by 360 gives min(0.25, 0.5), so 140 by 180; 280 by 90 gives
    // min(0.5, 0.125), so 70 by 90. In the coin's room the height of 24 decides: 24 / 720 * 560 =
    // 18.67.
    const Case cases[] = {
        {"the shipped layout", nullptr, {280, 360}},
        {"a narrower room", R"("file": "help.png", "size": [140, 360])", {140, 180}},
        {"a lower room", R"("file": "help.png", "size": [280, 90])", {70, 90}},
        {"the room of another picture", R"("file": "images/coin.png")", {18.6667f, 24}},
        {"no picture and no size", R"("position": [0, 0])", {560, 720}},
    };
    const std::string head = R"({"root": {"kind": "layer", "class": "HelpLayer", "children": [
        {"kind": "sprite", "member": {"name": "image", "target": "root"}, )";
    const std::string buttons =
        R"({"kind": "layer", "member": {"name": "layerButtons", "target": "root"}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        // With no properties given, the directory stays empty and the shipped layout is used.
        if (c.image)
            dir.write("HelpLayer.ccbi", head + c.image + "}, " + buttons + "]}}");
        harness_.reset();
        harness_ = dialog_tests::startEngine("en", {dir.path().string()});
        RefPtr<HelpLayer> help = HelpLayer::getLayer();
        ASSERT_NE(help->getImage(), nullptr);
        const engine::Texture* page = help->getImage()->getTexture();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->pixelWidth(), 1120);
        EXPECT_NEAR(help->getImage()->getContentSize().width, c.shown.width, 0.01f);
        EXPECT_NEAR(help->getImage()->getContentSize().height, c.shown.height, 0.01f);
    }
}

// The page is the screen's largest picture and is shown once: the cache does not keep it past the
// dialog, and a dialog opened again reads it again.
TEST_F(AlertAndHelpTest, HelpPageIsNotKeptPastTheDialog) {
    start();
    const std::string path = engine::Resources::instance().fullPathFor(HelpLayer::kPicture);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        RefPtr<HelpLayer> help = HelpLayer::getLayer();
        show(help, 200);
        ASSERT_NE(help->getImage()->getTexture(), nullptr);
        EXPECT_EQ(engine::TextureCache::instance().find(path).get(),
                  help->getImage()->getTexture());
        harness_->stepSeconds(0.4);  // past the opening scale
        ASSERT_TRUE(harness_->tap("btnClose"));
        ASSERT_FALSE(help->isRunning());
        // `help` still holds the dialog here, so the page must leave the cache on closing, not
        // when the dialog is destroyed. find() is asked because load() would bring the page back.
        EXPECT_EQ(engine::TextureCache::instance().find(path), nullptr);
    }
}

// While someone else still shows the page (a second help dialog, a sprite of the screen), a
// closing dialog leaves it cached: the next dialog shares it instead of reading a second copy.
// The last dialog to close lets it go.
TEST_F(AlertAndHelpTest, HelpPageStaysCachedWhileSomeoneElseShowsIt) {
    for (bool otherIsADialog : {true, false}) {
        SCOPED_TRACE(otherIsADialog ? "a second help dialog" : "a sprite of the screen");
        start();
        engine::TextureCache& cache = engine::TextureCache::instance();
        const std::string path = engine::Resources::instance().fullPathFor(HelpLayer::kPicture);
        RefPtr<HelpLayer> otherDialog = otherIsADialog ? HelpLayer::getLayer() : nullptr;
        // `other` is whichever node keeps the page in use. otherDialog stays null in the sprite
        // case, and the end of the loop uses that to tell the two cases apart.
        RefPtr<engine::Node> other = otherDialog;
        if (!other)
            other = engine::Sprite::create(HelpLayer::kPicture);
        show(other, 300);
        RefPtr<HelpLayer> help = HelpLayer::getLayer();
        show(help, 200);
        engine::Texture* page = help->getImage()->getTexture();
        ASSERT_NE(page, nullptr);

        // Sent straight to this dialog: the other one lies above it at 300 and has a close button
        // of the same name, so a tap could reach the wrong one.
        help->onButtonClicked(help->getButtonLayer()->getChildByTag(HelpLayer::kCloseTag),
                              engine::ControlEvent::TouchUpInside);
        ASSERT_FALSE(help->isRunning());
        EXPECT_EQ(cache.find(path).get(), page);
        EXPECT_EQ(HelpLayer::getLayer()->getImage()->getTexture(), page);

        if (!otherDialog)
            continue;
        // Lets go of the closed dialog, whose image may still refer to the page, so that
        // otherDialog is the last one using it.
        help = nullptr;
        otherDialog->onButtonClicked(
            otherDialog->getButtonLayer()->getChildByTag(HelpLayer::kCloseTag),
            engine::ControlEvent::TouchUpInside);
        EXPECT_EQ(cache.find(path), nullptr);
    }
}

TEST_F(AlertAndHelpTest, HelpClosesOnTagZeroOnlyAndClicksEitherWay) {
    start();
    HelpLayer* help = show(HelpLayer::getLayer(), 200);
    harness_->tap(Vec2{300, 400});
    EXPECT_EQ(screen_->boardTouches, 0);

    harness_->clearSounds();
    auto other = engine::Node::create();
    other->setTag(3);
    // The click sound does not depend on the tag, only the closing does: tag 3 is heard but leaves
    // the dialog running.
    help->onButtonClicked(other.get(), engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(help->isRunning());
    EXPECT_EQ(harness_->playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});

    ASSERT_TRUE(harness_->tap("btnClose"));
    EXPECT_EQ(harness_->find("btnClose"), nullptr);
    harness_->tap(Vec2{300, 400});
    // The same point that gave 0 above now counts one touch, so it was the open dialog that
    // blocked it, and closing leaves nothing behind that still does.
    EXPECT_EQ(screen_->boardTouches, 1);
}

// For a person to look at: test-output/alert-dialog-en.png, help-dialog-en.png.
TEST_F(AlertAndHelpTest, Screenshots) {
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    start();
    AlertLayout* alert = show(AlertLayout::getLayer(), 100);
    alert->setContent("New record!\nYou get 50 coins.");
    harness_->stepSeconds(0.4);  // past the opening scale
    EXPECT_TRUE(harness_->saveScreenshot(std::string(TEST_OUTPUT_DIR) + "/alert-dialog-en.png"));
    // A new engine and screen, so that the alert is not still open in the help dialog's picture.
    start();
    show(HelpLayer::getLayer(), 200);
    harness_->stepSeconds(0.4);
    EXPECT_TRUE(harness_->saveScreenshot(std::string(TEST_OUTPUT_DIR) + "/help-dialog-en.png"));
}

}  // namespace
