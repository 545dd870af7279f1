// localizeButton over the shipped texts: the Arabic styling against every other language, the
// title anchor and the translated title.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/resources/Resources.h"
#include "engine/scene/PushButton.h"
#include "services/LocalizedString.h"

namespace {

using engine::Color3B;
using engine::ControlState;
using engine::PushButton;

// Each test starts a harness for one language and its search paths, creates a button whose title
// is a text key, and passes it to localizeButton. The checks then read back colour, font, label
// kind, anchor and title. The harness must be started first, because the text and the styling both
// depend on the language and paths it sets. It is held by pointer so that one test can go through
// several languages.
class LocalizeButtonTest : public ::testing::Test {
  protected:
    void start(const std::string& language, std::vector<std::string> searchPaths) {
        harness_.reset();  // its teardown resets the engine, so it goes before the next starts
        harness_ =
            std::make_unique<testing_support::GameHarness>(testing_support::GameHarnessOptions{
                .language = language, .searchPaths = std::move(searchPaths)});
    }

    std::unique_ptr<testing_support::GameHarness> harness_;
};

TEST_F(LocalizeButtonTest, ArabicGetsBlackSystemFontTitlesAtSize14) {
    start("ar",
          {"share/Localized_other_font", "share/Localized_ar", "share/Localized_en", "rtl", "./"});
    // The title starts out as the key itself; localizeButton looks it up and replaces it with the
    // text.
    auto button = PushButton::create("dialog_yes");
    localizeButton(button.get());

    // Titles are styled per control state, so a style set for Normal alone would fail on
    // Highlighted.
    for (ControlState state : {ControlState::Normal, ControlState::Highlighted}) {
        EXPECT_EQ(button->getTitleColorForState(state), Color3B::Black);
        EXPECT_FLOAT_EQ(button->getTitleSystemFontSizeForState(state), 14);
        EXPECT_EQ(button->getTitleBitmapFontForState(state), "");
    }
    EXPECT_EQ(button->getTitleLabel()->getFontKind(), engine::Label::FontKind::System);
    const std::string title = button->getTitleForState(ControlState::Normal);
    // Needed beside the next check: a key that is not found comes back as itself, so comparing
    // with LocalizedString alone would pass even if the Arabic text were missing.
    EXPECT_NE(title, "dialog_yes");
    EXPECT_EQ(title, LocalizedString("dialog_yes", nullptr));
    EXPECT_FLOAT_EQ(button->getTitleLabelAnchor().x, 0.5f);
    EXPECT_FLOAT_EQ(button->getTitleLabelAnchor().y, 0.4f);
}

TEST_F(LocalizeButtonTest, OtherLanguagesGetWhiteBitmapFontTitles) {
    struct Case {
        const char* language;
        std::vector<std::string> paths;
        // Null where the exact text is not spelled out; the test then only asks that the title is
        // no longer the key.
        const char* yes;
    };
    const Case cases[] = {
        {"en", {"share/Localized_other_font", "share/Localized_en", "./"}, "Yes"},
        {"zh", {"share/Localized_zh", "share/Localized_en", "./"}, nullptr},
        {"nl", {"share/Localized_en", "./"}, "Yes"},
    };
    // The button lives inside the loop body, so it is gone before the next start() resets the
    // harness.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        start(c.language, c.paths);
        auto button = PushButton::create("dialog_yes");
        // A colour other than white is set beforehand, so the white found later must come from
        // localizeButton and not from a default.
        button->setTitleColorForState({10, 20, 30}, ControlState::Highlighted);
        localizeButton(button.get());

        for (ControlState state : {ControlState::Normal, ControlState::Highlighted}) {
            EXPECT_EQ(button->getTitleColorForState(state), Color3B::White);
            EXPECT_EQ(button->getTitleBitmapFontForState(state), "font/font_white.fnt");
        }
        EXPECT_EQ(button->getTitleLabel()->getFontKind(), engine::Label::FontKind::Bitmap);
        EXPECT_FLOAT_EQ(button->getTitleLabelAnchor().y, 0.4f);
        const std::string title = button->getTitleForState(ControlState::Normal);
        if (c.yes) {
            EXPECT_EQ(title, c.yes);
        } else {
            EXPECT_NE(title, "dialog_yes");
        }
    }
}

TEST_F(LocalizeButtonTest, UnknownTitleKeyStaysAsTheTitle) {
    start("en", {"share/Localized_other_font", "share/Localized_en", "./"});
    auto button = PushButton::create("not_a_key");
    localizeButton(button.get());
    // A key without a text falls back to the key, so the button still shows something.
    EXPECT_EQ(button->getTitleForState(ControlState::Normal), "not_a_key");
    localizeButton(nullptr);  // nothing to style
}

}  // namespace
