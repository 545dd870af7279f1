/*
 * Checks that text keys in a layout tree are replaced by their translations, and that the game's
 * own text lookup answers for the language in force. The tree tests read a small layout from a
 * string and hand localizeTree a lookup made from a map, so they need none of the game's text
 * files. The lookup test works on the shared Resources instance and the text cache, and therefore
 * has to set both up for each case and clear them at the end.
 */
#include "LayoutTexts.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/layout/LayoutReader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/PushButton.h"
#include "services/LocalizedString.h"
#include "services/ResourcePaths.h"

namespace {

using namespace engine;

// The map is captured by copy, so the lookup stays valid after the argument is gone. A key that is
// not in the map gives nullopt, which is how the caller learns to leave a text alone.
preview::TextLookup tableOf(std::map<std::string, std::string> texts) {
    return [texts](const std::string& key) -> std::optional<std::string> {
        auto it = texts.find(key);
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    };
}

// The buttons sit one level down, under a plain node, so the replacement has to descend the tree.
// One button has a single title, one has a title per state, and "Go" is a text that the tests
// never offer a translation for.
const char* const kLayout = R"({"root": {"kind": "layer", "children": [
  {"kind": "label", "name": "caption", "text": "pause_title", "font": "font/font_white.fnt"},
  {"kind": "label", "name": "plain", "text": "12 coins"},
  {"kind": "node", "children": [
    {"kind": "button", "name": "resume", "title": "pause_resume"},
    {"kind": "button", "name": "switch",
     "titles": {"normal": "pause_music_on", "highlighted": "pause_music_off"}},
    {"kind": "button", "name": "free", "title": "Go"}]}]}})";

class LayoutTextsTest : public ::testing::Test {
  protected:
    void SetUp() override { Runtime::instance().reset(); }
    void TearDown() override { Runtime::instance().reset(); }
    template <typename T>
    T& node(const std::string& name) {
        Node* found = root->findDescendantByName(name);
        EXPECT_TRUE(found) << name;
        // A cast to a reference throws std::bad_cast for a node of another kind, so a wrong type
        // ends the test there.
        return dynamic_cast<T&>(*found);
    }
    // Read while the fixture is constructed, which is before SetUp runs. Every test gets a fresh
    // fixture and so an untouched tree.
    RefPtr<Node> root = LayoutReader().readText(kLayout, "texts.ccbi", nullptr, {320, 480});
};

TEST_F(LayoutTextsTest, ReplacesTheKeysOfLabelsAndOfEveryButtonState) {
    ASSERT_TRUE(root);
    const int replaced = preview::localizeTree(*root, tableOf({{"pause_title", "Paused"},
                                                               {"pause_resume", "Resume"},
                                                               {"pause_music_on", "Music: On"},
                                                               {"pause_music_off", "Music: Off"},
                                                               {"12 coins", "wrong"}}));
    EXPECT_EQ(node<Label>("caption").getString(), "Paused");
    auto& resume = node<PushButton>("resume");
    EXPECT_EQ(resume.getTitleForState(ControlState::Normal), "Resume");
    // The layout gives this button no highlighted title of its own, so the translated normal title
    // must answer for that state too.
    EXPECT_EQ(resume.getTitleForState(ControlState::Highlighted), "Resume");
    EXPECT_EQ(resume.getTitleLabel()->getString(), "Resume");
    auto& toggle = node<PushButton>("switch");
    EXPECT_EQ(toggle.getTitleForState(ControlState::Normal), "Music: On");
    EXPECT_EQ(toggle.getTitleForState(ControlState::Highlighted), "Music: Off");
    EXPECT_EQ(node<PushButton>("free").getTitleForState(ControlState::Normal), "Go");
    // "12 coins" counts too: the lookup decides what a key is. The buttons' own title labels are
    // not counted a second time.
    EXPECT_EQ(replaced, 5);
}

TEST_F(LayoutTextsTest, LeavesTextsThatAreNoKeys) {
    ASSERT_TRUE(root);
    EXPECT_EQ(preview::localizeTree(*root, tableOf({})), 0);
    EXPECT_EQ(node<Label>("caption").getString(), "pause_title");
    EXPECT_EQ(node<PushButton>("resume").getTitleForState(ControlState::Normal), "pause_resume");
}

TEST(GameTextsTest, AnswersKeysOfTheLanguageInForceAndNothingElse) {
    auto& resources = Resources::instance();
    resources.reset();
    resources.setRoots({PROJECT_RESOURCES_DIR});
    struct Case {
        std::string language, key;
        std::optional<std::string> text;
    };
    // Dutch is expected to answer with the English text, while an unknown or empty key must give
    // nullopt and not the key itself.
    const std::vector<Case> cases = {
        {"fr", "dialog_yes", "Oui"}, {"en", "dialog_yes", "Yes"},
        {"nl", "dialog_yes", "Yes"}, {"en", "no_such_key", std::nullopt},
        {"en", "", std::nullopt},
    };
    for (const Case& c : cases) {
        resources.setSearchPaths(resourceSearchPaths(c.language, false));
        resources.loadLookupDictionary("fileLookup.plist");
        // Purged after the search paths and the dictionary have changed, so that a text cached for
        // the previous case cannot answer for this one.
        PurgeLocalizedStringCache();
        EXPECT_EQ(preview::gameTexts()(c.key), c.text) << c.language << " " << c.key;
    }
    // Both are shared by the whole process, so they are cleared for the tests that follow.
    PurgeLocalizedStringCache();
    resources.reset();
}

}  // namespace
