// The confirm dialog over an opener screen: modality, one answer per button, its texts and the
// styling of its buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DialogTestScreen.h"
#include "NoCoinsLayout.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "services/LocalizedString.h"

namespace {

using dialog_tests::OpenerScreen;
using engine::ControlState;
using engine::RefPtr;
using engine::Vec2;

// Every test calls start() itself, because the language is chosen there. screen_ is a plain
// pointer into the running scene, so it is good only until the next start() or until another scene
// takes over.
class ConfirmDialogTest : public ::testing::Test {
  protected:
    void start(const std::string& language = "en") {
        // The old harness must go first: a plain assignment would build the new one while the old
        // one still exists.
        harness_.reset();
        harness_ = dialog_tests::startEngine(language);
        // Anything logged during start-up is dropped here, so a later look at the assertion
        // records shows only what the dialog and screen caused.
        engine::clearLogRecords();
        screen_ = dialog_tests::runOpener(*harness_);
    }
    // Opened as every caller does: text, delegate, child of the opener at z-order 100.
    NoCoinsLayout* open(const std::string& text = "Restart?") {
        // This reference ends with the function, and after that the parent is what keeps the
        // dialog. The returned pointer must not be used once the dialog has closed unless the test
        // took a RefPtr of its own while it was open.
        RefPtr<NoCoinsLayout> dialog = NoCoinsLayout::getLayer();
        dialog->setContent(text);
        dialog->setDialogDelegate(screen_);
        screen_->addChild(dialog, 100);
        harness_->stepFrames(1);
        return dialog.get();
    }
    void tapNode(const engine::Node* node) { harness_->tap(harness_->centreOf(node)); }

    std::unique_ptr<testing_support::GameHarness> harness_;
    OpenerScreen* screen_ = nullptr;  // held by the running scene
};

TEST_F(ConfirmDialogTest, LoadsFromItsLayoutWithAllMembersAndNoReports) {
    start();
    NoCoinsLayout* dialog = open();
    ASSERT_NE(dialog->getConfirmButton(), nullptr);
    ASSERT_NE(dialog->getCancelButton(), nullptr);
    ASSERT_NE(dialog->getContentLabel(), nullptr);
    EXPECT_EQ(dialog->getConfirmButton()->getTag(), NoCoinsLayout::kConfirmTag);
    EXPECT_EQ(dialog->getCancelButton()->getTag(), NoCoinsLayout::kCancelTag);
    EXPECT_TRUE(engine::assertionRecords().empty());
}

TEST_F(ConfirmDialogTest, OpenDialogTakesEveryTouchFromTheScreenAndTheBoard) {
    start();
    // Both counters are first shown to move without a dialog. Otherwise the unchanged 1s further
    // down could also come from a screen that never reacts to touches.
    tapNode(screen_->screenButton());
    harness_->tap(Vec2{300, 400});
    ASSERT_EQ(screen_->screenButtonPresses, 1);
    ASSERT_EQ(screen_->boardTouches, 1);  // the button swallowed its own tap

    NoCoinsLayout* dialog = open();
    tapNode(screen_->screenButton());  // beneath the dialog
    harness_->tap(Vec2{5, 5});         // the shade outside the panel
    harness_->tap(Vec2{160, 280});     // the panel, away from the buttons
    // Still the single press and the single board touch from before the dialog opened, so none of
    // the three taps got through.
    EXPECT_EQ(screen_->screenButtonPresses, 1);
    EXPECT_EQ(screen_->boardTouches, 1);
    EXPECT_TRUE(screen_->answers.empty());
    EXPECT_TRUE(dialog->isRunning());
}

TEST_F(ConfirmDialogTest, EachButtonGivesExactlyOneAnswerAndTheDialogGoes) {
    struct Case {
        const char* button;
        int answer;
    };
    for (const Case& c : {Case{"btnConfirm", DialogDelegate::kConfirm},
                          Case{"btnCancel", DialogDelegate::kCancel}}) {
        SCOPED_TRACE(c.button);
        // A new engine and screen for each button, so that answers and boardTouches count from
        // zero in both rounds.
        start();
        RefPtr<NoCoinsLayout> dialog(open());  // held here only to look at it afterwards
        // Sounds played while opening are removed, which lets the check below compare the whole
        // list with the one click.
        harness_->clearSounds();
        ASSERT_TRUE(harness_->tap(c.button));
        EXPECT_EQ(screen_->answers, std::vector<int>{c.answer});
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_FALSE(dialog->isRunning());
        EXPECT_EQ(harness_->playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});

        // The screen beneath takes touches again; the closed dialog answers nothing more.
        harness_->tap(Vec2{300, 400});
        // One and not two: the tap on the dialog's button did not reach the board, and only the
        // tap after closing did.
        EXPECT_EQ(screen_->boardTouches, 1);
        // The reference above keeps the removed button alive, so its centre can still be asked
        // for. This tap comes after the board check because it may land on the board as well.
        tapNode(dialog->getConfirmButton());
        EXPECT_EQ(screen_->answers.size(), 1u);
    }
}

// The click is heard before the answer, and the delegate answers while the dialog is still
// open: it removes itself only afterwards.
TEST_F(ConfirmDialogTest, SoundThenAnswerThenTheDialogGoes) {
    start();
    // Takes its snapshot inside the callback. After the tap has returned, the sound has been
    // played and the dialog is gone, and the order of the two could no longer be told.
    struct Watcher : DialogDelegate {
        testing_support::Harness* harness = nullptr;
        NoCoinsLayout* dialog = nullptr;
        std::vector<std::string> soundsHeard;
        bool stillOpen = false;
        void onDialogButtonClicked(int) override {
            soundsHeard = harness->playedSounds();
            stillOpen = dialog->getParent() != nullptr;
        }
    } watcher;
    RefPtr<NoCoinsLayout> dialog(open());
    watcher.harness = harness_.get();
    watcher.dialog = dialog.get();
    // Replaces the screen that open() had set as delegate, so the answer goes to the watcher
    // alone.
    dialog->setDialogDelegate(&watcher);
    harness_->clearSounds();
    tapNode(dialog->getConfirmButton());
    EXPECT_EQ(watcher.soundsHeard, std::vector<std::string>{"sounds/button_click.wav"});
    EXPECT_TRUE(watcher.stillOpen);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(ConfirmDialogTest, OtherTagsDoNothing) {
    start();
    NoCoinsLayout* dialog = open();
    harness_->clearSounds();
    // The handler is called directly with a foreign sender, since the dialog's two buttons carry
    // the confirm and cancel tags. An unknown tag must not even make the click sound, let alone
    // answer or close.
    auto stranger = engine::Node::create();
    stranger->setTag(7);
    dialog->onButtonClicked(stranger.get(), engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(screen_->answers.empty());
    EXPECT_TRUE(harness_->playedSounds().empty());
    EXPECT_TRUE(dialog->isRunning());
}

TEST_F(ConfirmDialogTest, WithoutADelegateTheButtonsOnlyClose) {
    start();
    // open() is bypassed because it would set the screen as delegate. The screen is still the
    // parent here, and the empty answers at the end show that being the parent is not enough to be
    // told.
    RefPtr<NoCoinsLayout> dialog = NoCoinsLayout::getLayer();
    EXPECT_EQ(dialog->getDialogDelegate(), nullptr);
    screen_->addChild(dialog, 100);
    harness_->stepFrames(1);
    tapNode(dialog->getConfirmButton());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(screen_->answers.empty());
}

TEST_F(ConfirmDialogTest, DelegateMayReplaceTheSceneInItsAnswer) {
    start();
    // Lives on the test's stack and not in the scene, so its count can still be read after the
    // scene and the dialog are gone.
    struct Leaver : DialogDelegate {
        int calls = 0;
        void onDialogButtonClicked(int) override {
            ++calls;
            engine::Runtime::instance().replaceScene(engine::Scene::create());
        }
    } leaver;
    // No RefPtr is taken here: it would keep the dialog alive through the scene change, and the
    // case of a dialog destroyed during its own button handling would go untested.
    NoCoinsLayout* dialog = open();
    dialog->setDialogDelegate(&leaver);
    tapNode(dialog->getCancelButton());  // the dialog is destroyed with the old scene
    // Gives the scene change time to finish. From the tap on, `dialog` may point to a destroyed
    // object, so the check below looks the button up by name instead.
    harness_->stepFrames(2);
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(harness_->find("btnCancel"), nullptr);
}

TEST_F(ConfirmDialogTest, SeveralOpenDialogsEachAnswerTheirOwnDelegate) {
    start();
    struct Recorder : DialogDelegate {
        std::vector<int> answers;
        void onDialogButtonClicked(int index) override { answers.push_back(index); }
    } below, above;
    NoCoinsLayout* first = open();
    first->setDialogDelegate(&below);
    // Both dialogs have z-order 100 and the same place on the screen, so the one added later lies
    // on top and its buttons cover those of the first.
    NoCoinsLayout* second = open();
    second->setDialogDelegate(&above);

    tapNode(second->getConfirmButton());  // the topmost takes the tap
    // Confirm answers 0 and cancel, below, answers 1. The numbers are written out, so a change to
    // the delegate's constants would show up here.
    EXPECT_EQ(above.answers, std::vector<int>{0});
    EXPECT_TRUE(below.answers.empty());
    // With the upper dialog closed, the first one takes touches again and still has its own
    // delegate.
    tapNode(first->getCancelButton());
    EXPECT_EQ(below.answers, std::vector<int>{1});
}

TEST_F(ConfirmDialogTest, ContentStartsLocalizedAndWrapsAt260Units) {
    start();
    // The dialog is never added to a scene here: its texts and sizes must be right as soon as it
    // is loaded, without a frame being run.
    RefPtr<NoCoinsLayout> dialog = NoCoinsLayout::getLayer();
    engine::Label* content = dialog->getContentLabel();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getString(), LocalizedString("no_coins_content", nullptr));
    EXPECT_FLOAT_EQ(content->getWidth(), NoCoinsLayout::kContentWidth);

    dialog->setContent("Short");
    EXPECT_EQ(content->getString(), "Short");
    EXPECT_EQ(content->getLineCount(), 1);
    // Kept as the measure for the wrapped text, so the test needs no fixed line height.
    const float oneLine = content->getContentSize().height;

    dialog->setContent(
        "This question is far too long to stand on one line of the dialog, so it wraps.");
    EXPECT_GT(content->getLineCount(), 1);
    // A wrapped label reports the full wrapping width, not the length of its longest line.
    EXPECT_FLOAT_EQ(content->getContentSize().width, NoCoinsLayout::kContentWidth);
    EXPECT_GT(content->getContentSize().height, oneLine);
}

TEST_F(ConfirmDialogTest, ButtonsAreLocalizedAndStyledByLanguage) {
    // Arabic finds the dialog's layout in "rtl", with its text in the system font, which joins
    // Arabic letters.
    struct Case {
        const char* language;
        engine::Color3B color;
        bool bitmapFont;
    };
    for (const Case& c :
         {Case{"en", engine::Color3B::White, true}, Case{"ar", engine::Color3B::Black, false}}) {
        SCOPED_TRACE(c.language);
        start(c.language);
        RefPtr<NoCoinsLayout> dialog = NoCoinsLayout::getLayer();
        // Both buttons are checked in both states, because colour and font are set for each state
        // separately and one forgotten state would show only while a finger is down.
        for (engine::PushButton* button : {dialog->getConfirmButton(), dialog->getCancelButton()}) {
            ASSERT_NE(button, nullptr);
            for (ControlState state : {ControlState::Normal, ControlState::Highlighted}) {
                EXPECT_EQ(button->getTitleColorForState(state), c.color);
                if (c.bitmapFont) {
                    EXPECT_EQ(button->getTitleBitmapFontForState(state), "font/font_white.fnt");
                } else {
                    EXPECT_FLOAT_EQ(button->getTitleSystemFontSizeForState(state), 14);
                }
            }
            EXPECT_FLOAT_EQ(button->getTitleLabelAnchor().y, 0.4f);
        }
        EXPECT_EQ(dialog->getConfirmButton()->getTitleForState(ControlState::Normal),
                  LocalizedString("dialog_yes", nullptr));
        EXPECT_EQ(dialog->getCancelButton()->getTitleForState(ControlState::Normal),
                  LocalizedString("dialog_no", nullptr));
        // If a lookup gave back its key for want of a translation, both sides of the checks above
        // would be equal and they would pass. This one makes sure that a real text was found.
        EXPECT_NE(dialog->getConfirmButton()->getTitleForState(ControlState::Normal), "dialog_yes");
    }
}

// For a person to look at: test-output/confirm-dialog-<language>.png.
TEST_F(ConfirmDialogTest, Screenshot) {
    // Succeeds quietly when the directory is already there, so repeated runs are fine.
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    for (const char* language : {"en", "ar"}) {
        start(language);
        open(LocalizedString("pause_restart_alert", nullptr));
        harness_->stepSeconds(0.4);  // past the opening scale
        // Only the writing of the file is checked; the picture is not compared with anything.
        EXPECT_TRUE(harness_->saveScreenshot(std::string(TEST_OUTPUT_DIR) + "/confirm-dialog-" +
                                             language + ".png"));
    }
}

}  // namespace
