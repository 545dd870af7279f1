// The screen pattern and the game harness that every game test stands on: a layout nesting a
// game class gets that class from the one registry; a screen class binds, checks and reports
// from its one table; the harness starts every test from a fresh game state and reaches the
// application through the platform's lifecycle path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlertLayout.h"
#include "GameHarness.h"
#include "NoCoinsLayout.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "host/HostBridge.h"
#include "screens/Screen.h"
#include "services/GameData.h"
#include "services/LocalizedString.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;

// A screen of the tests' own, with a member of every way of holding one and both selector
// kinds.
class ProbeScreen : public engine::Layer, public Screen<ProbeScreen> {
  public:
    // The class name has to match the root's "class" in the layouts below and the name the loader
    // is registered under. kSource is the text that opens each report.
    static constexpr const char* kClassName = "ProbeScreen";
    static constexpr const char* kLayoutFile = "ProbeScreen.ccbi";
    static constexpr const char* kSource = "tests/ProbeScreen";

    // One table, built on first use and shared by all instances. Its three members cover a counted
    // reference to an engine class, a plain pointer, and a counted reference to a game class.
    static const ScreenTable<ProbeScreen>& screenTable() {
        static const ScreenTable<ProbeScreen> table{
            .members = {member("lblScore", &ProbeScreen::lblScore),
                        member("nodeBoard", &ProbeScreen::nodeBoard),
                        member("dialog", &ProbeScreen::dialog)},
            .selectors = {button("onButtonClicked", &ProbeScreen::onButtonClicked),
                          menuItem("onMenuClicked", &ProbeScreen::onMenuClicked)}};
        return table;
    }

    // Keeping the tags in a list lets a test see both which node sent the call and how often it
    // came.
    void onButtonClicked(engine::Node* sender, engine::ControlEvent) {
        buttonTags.push_back(sender->getTag());
    }
    void onMenuClicked(engine::MenuItem* item) { menuTags.push_back(item->getTag()); }

    engine::RefPtr<engine::Label> lblScore;
    // Holds no reference, so it is good only while the node stays in the tree.
    engine::Node* nodeBoard = nullptr;
    engine::RefPtr<AlertLayout> dialog;
    std::vector<int> buttonTags;
    std::vector<int> menuTags;
    int loadedCalls = 0;
    bool loadedWithReader = false;

  protected:
    // A null reader tells that the screen finished loading without a layout of its own.
    void onScreenLoaded(engine::LayoutReader* reader) override {
        ++loadedCalls;
        loadedWithReader = reader != nullptr;
    }
};

// The target "root" makes the probe itself the owner of each member and selector. The menu sits at
// 0,0, so its item's position is also its place on the screen, and the taps in the test can use
// the numbers written here.
const char* const kProbeLayout = R"({
  "root": { "kind": "layer", "class": "ProbeScreen", "children": [
    { "kind": "label", "text": "0", "member": {"name": "lblScore", "target": "root"},
      "position": [100, 400] },
    { "kind": "node", "member": {"name": "nodeBoard", "target": "root"} },
    { "kind": "layer", "class": "AlertLayout", "member": {"name": "dialog", "target": "root"} },
    { "kind": "button", "tag": 4, "title": "x", "position": [160, 100],
      "preferredSize": [100, 40], "selector": {"name": "onButtonClicked", "target": "root"} },
    { "kind": "menu", "position": [0, 0], "children": [
      { "kind": "menuItem", "tag": 7, "normal": "images/button_blue.png", "position": [160, 200],
        "selector": {"name": "onMenuClicked", "target": "root"} } ] } ] } })";

class ScreenPatternTest : public ::testing::Test {
  protected:
    // Each test calls this first. The layout is on disk before the harness is built over its
    // folder, and the probe's loader is registered before any layout is read. The log is cleared
    // last, so the records a test compares come from reading the screen and not from the setup.
    void startWith(const std::string& layout) {
        dir_.write(ProbeScreen::kLayoutFile, layout);
        harness_ =
            std::make_unique<GameHarness>(GameHarnessOptions{.extraRoots = {dir_.path().string()}});
        gameLoaderLibrary()->registerLoader(ProbeScreen::kClassName,
                                            [] { return engine::makeRef<ProbeScreen>(); });
        engine::clearLogRecords();
    }

    // Declared before the harness and so destroyed after it: the folder outlives the harness that
    // reads from it.
    testing_support::TempDir dir_;
    // A pointer, because the harness can be built only once startWith has written the layout.
    std::unique_ptr<GameHarness> harness_;
};

TEST_F(ScreenPatternTest, BindsFromTheTableAndNestedGameClassesComeFromTheRegistry) {
    startWith(kProbeLayout);
    engine::RefPtr<ProbeScreen> screen = readScreen<ProbeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->lblScore, nullptr);
    EXPECT_NE(screen->nodeBoard, nullptr);
    // The nested node is the game's own class, made by its registered loader; being a screen
    // itself, it finishes loading and reports what this file does not give it.
    ASSERT_NE(screen->dialog, nullptr);
    EXPECT_EQ(screen->loadedCalls, 1);
    EXPECT_TRUE(screen->loadedWithReader);
    // The nested AlertLayout has no children in this layout, so both of its members are reported.
    // The whole list is compared, which also proves that the probe itself reported nothing.
    const std::vector<std::string> nestedReports = {
        "Classes/AlertLayout: member \"btnConfirm\" is missing from AlertLayout.ccbi; add a node "
        "with that member name",
        "Classes/AlertLayout: member \"lbContent\" is missing from AlertLayout.ccbi; add a node "
        "with that member name"};
    EXPECT_EQ(engine::assertionRecords(), nestedReports);

    // The screen that was read belongs to no scene yet; taps reach it only after it is placed in a
    // running one.
    auto scene = engine::Scene::create();
    scene->addChild(screen);
    engine::Runtime::instance().runWithScene(scene);
    harness_->stepFrames(1);
    EXPECT_EQ(harness_->labelText("lblScore"), "0") << "a member-only node is found by its name";
    harness_->tap(engine::Vec2{160, 100});
    // The selector receives the sender, so the button's tag 4 from the layout comes back exactly
    // once.
    EXPECT_EQ(screen->buttonTags, std::vector<int>{4});
    harness_->tap(engine::Vec2{160, 200});
    EXPECT_EQ(screen->menuTags, std::vector<int>{7});
}

TEST_F(ScreenPatternTest, ReportsWrongKindsAndMissingMembersUnderTheSourceString) {
    // Two members get nodes of the wrong kind and nodeBoard gets none, which brings out both sorts
    // of report in one read.
    startWith(R"({"root": {"kind": "layer", "class": "ProbeScreen", "children": [
        { "kind": "sprite", "member": {"name": "lblScore", "target": "root"} },
        { "kind": "label", "member": {"name": "dialog", "target": "root"} } ] } })");
    engine::RefPtr<ProbeScreen> screen = readScreen<ProbeScreen>();
    EXPECT_EQ(screen->lblScore, nullptr);
    EXPECT_EQ(screen->dialog, nullptr);
    // Order counts: the wrong kinds come first, in the order of the layout, and the missing member
    // last, although the table lists nodeBoard between them. A member of the wrong kind is not
    // reported as missing too.
    const std::vector<std::string> expected = {
        "tests/ProbeScreen: member \"lblScore\" of ProbeScreen.ccbi is a sprite, not a label; it "
        "stays empty",
        "tests/ProbeScreen: member \"dialog\" of ProbeScreen.ccbi is a label, not a AlertLayout; "
        "it stays empty",
        "tests/ProbeScreen: member \"nodeBoard\" is missing from ProbeScreen.ccbi; add a node "
        "with that member name"};
    EXPECT_EQ(engine::assertionRecords(), expected);
}

TEST_F(ScreenPatternTest, AMissingFileGivesAnEmptyScreenThatStillFinishesLoading) {
    // The file is there, but its root is a plain layer with no class, so it cannot serve as the
    // probe. A usable, empty ProbeScreen still comes back.
    startWith(R"({"root": {"kind": "layer"}})");
    engine::RefPtr<ProbeScreen> screen = readScreen<ProbeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->loadedCalls, 1);
    EXPECT_FALSE(screen->loadedWithReader);
    const auto records = engine::assertionRecords();
    // One record for the root, followed by as many as the table has members: 1 + 3 = 4.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_NE(records[0].find("ProbeScreen.ccbi gave no root of class \"ProbeScreen\""),
              std::string::npos);
}

// What one test leaves behind, the next never sees.
class Observer : public GameDataChangeNotify {
  public:
    void onCoinsChanged(int delta, int) override { deltas.push_back(delta); }
    std::vector<int> deltas;
};

TEST(GameHarnessTest, EveryTestStartsFromAFreshGameState) {
    // Declared outside the block so that it is still alive, and never unregistered, when the first
    // harness ends. Only the harness can have dropped it.
    Observer leftBehind;
    {
        GameHarness first;
        GameData::getInstance()->addGameDataChangeNotify(&leftBehind);
        // A fresh game holds 30 coins, so this makes 35.
        GameData::getInstance()->addCoins(5, 1);
        auto scene = engine::Scene::create();
        engine::Runtime::instance().runWithScene(scene);
        first.stepFrames(1);
        // Left registered on purpose; the count under the second harness must be 0.
        HostBridge::getInstance()->addCallback("g", "onAdVideoRewarded", scene.get(),
                                               [](const HostParameters&) {});
        // Reading a text here loads the English table, which the second harness must then replace.
        EXPECT_STREQ(LocalizedString("dialog_yes", nullptr), "Yes");
        EXPECT_EQ(GameData::getInstance()->getCoins(), 35);
    }
    // The first harness is gone by now, its block having ended; the second starts in another
    // language so that a kept text table would show.
    GameHarness second({.language = "zh"});
    GameData::getInstance()->addCoins(1, 1);
    // An observer still registered would have noted the second change as well and hold 5 and 1.
    EXPECT_EQ(leftBehind.deltas, std::vector<int>{5}) << "observers outlived their test";
    // 30 + 1 from a fresh store; coins carried over would give 36.
    EXPECT_EQ(GameData::getInstance()->getCoins(), 31) << "the store outlived its test";
    EXPECT_EQ(HostBridge::getInstance()->callbackCount("onAdVideoRewarded"), 0);
    EXPECT_STRNE(LocalizedString("dialog_yes", nullptr), "Yes") << "the text table was kept";
    EXPECT_TRUE(second.host().messages().empty());
}

// Notes the lifecycle calls in the order they arrive. It runs an empty scene at launch, so the
// harness has something to step.
class LifecycleProbe : public engine::Application {
  public:
    bool onLaunched() override {
        engine::Runtime::instance().runWithScene(engine::Scene::create());
        return true;
    }
    void onEnterBackground() override { events.push_back("background"); }
    void onEnterForeground() override { events.push_back("foreground"); }
    std::vector<std::string> events;
};

TEST(GameHarnessTest, BackgroundAndForegroundGoThroughThePlatform) {
    GameHarness harness;
    LifecycleProbe app;
    ASSERT_TRUE(harness.launch(app));
    harness.stepFrames(1);
    harness.enterBackground();
    harness.enterBackground();  // already there: not told twice
    harness.enterForeground();
    // Three calls on the harness leave two events: both the order and the missing repeat are
    // checked.
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
