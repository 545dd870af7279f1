/*
 * Feeds small JSON layouts to LayoutReader and checks the node tree, bound members, click
 * handlers, sequences and log lines that come out. The fixture's loader library makes a Panel for
 * the class of that name; as the root of the main layout it writes the callbacks it gets into a
 * list of strings, so one comparison checks both content and order. Sequence tests then put the
 * root into a running scene and advance it by fixed frames. Runtime and log are shared by all
 * tests, so the set-up clears them before anything is read or counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "LayoutOwner.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

using namespace engine;
using layout_test::Owner;

namespace {

// A custom class that records what the reader tells it.
struct Panel : Layer, MemberBinder, SelectorResolver, LoadListener, SequenceDelegate {
    // Returning false declines the member. "background" and "ignored" are aimed at the owner, so
    // they appear in the owner's list and never among these events.
    bool bindMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this)
            return false;  // only members aimed at the panel itself
        events.push_back("member " + name + " " + node->kindName());
        if (name == "title")
            title = node;
        return true;
    }
    // An empty handler means the name is not known here, which is how the clicker with
    // "somethingElse" stays unwired. The returned lambda holds a plain pointer to the panel and
    // must not be called after the panel is gone.
    ControlHandler resolveControlSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "onButtonClicked")
            return {};
        return [this](Node* sender, ControlEvent) {
            events.push_back("clicked " + std::to_string(sender->getTag()));
        };
    }
    void onLayoutLoaded(Node* node, LayoutReader&) override {
        // The title is looked at when the call arrives, so "yes" proves that members are bound
        // before the end of loading is reported.
        events.push_back(std::string("loaded, title bound: ") + (title ? "yes" : "no"));
        EXPECT_EQ(node, this);
    }
    void onSequenceCompleted(const std::string& name) override { events.push_back("done " + name); }
    std::vector<std::string> events;
    // Not owned: it points to a child of the panel and is good only while that tree lives.
    Node* title = nullptr;
};

// A kind of this test only, with a selector, to see the reader wire handlers.
struct Clicker : Node {
    ControlHandler handler;
};

class LayoutReaderTest : public ::testing::Test {
  protected:
    // One test also calls this by hand to give each of its cases a fresh runtime. `panels` is not
    // cleared here, so such a test has to take the last entry.
    void SetUp() override {
        Runtime::instance().reset();
        clearLogRecords();
        LayoutReader::registerKind(
            "clicker",
            {[](const Value&, LayoutReader&) -> RefPtr<Node> { return makeRef<Clicker>(); },
             [](Node& n, const Value& p, LayoutReader& r) {
                 // The cast holds because nodes of this kind are made by the function registered
                 // just above.
                 auto* c = static_cast<Clicker*>(&n);
                 // The reader looks up the named handler and passes it to this setter, which keeps
                 // a plain pointer to the node.
                 r.addSelector(n, p["selector"], false, {},
                               [c](ControlHandler h) { c->handler = std::move(h); });
             }});
        library = LoaderLibrary::create();
        library->registerLoader("Panel", [this]() -> RefPtr<Node> {
            auto p = makeRef<Panel>();
            // Plain pointers, so the list keeps no panel alive; use an entry only while the test
            // still holds the tree.
            panels.push_back(p.get());
            return p;
        });
    }
    void TearDown() override { Runtime::instance().reset(); }
    // Frames last 1/60 s, so the 0.5 s sequence "Show" takes 30 of them and the 0.1 s "Idle" takes
    // 6.
    void step(int n) {
        for (int i = 0; i < n; ++i)
            Runtime::instance().frame(1.0f / 60);
    }

    RefPtr<LoaderLibrary> library;
    std::vector<Panel*> panels;
};

// "Show" starts by itself and leads to "Idle", which has no tracks and only takes up time. The two
// clickers differ in whether the panel knows their selector.
const char* kPanelLayout = R"({
  "root": { "kind": "layer", "class": "Panel", "size": ["100%", "100%"], "children": [
    { "kind": "colorLayer", "color": [10, 20, 30, 128], "size": ["100%", "50%"],
      "member": {"name": "background", "target": "owner"} },
    { "kind": "node", "member": {"name": "title", "target": "root"},
      "position": {"x": "50%", "y": 40, "corner": "topLeft"} },
    { "kind": "node", "member": {"name": "ignored", "target": "owner"} },
    { "kind": "clicker", "tag": 4, "selector": {"name": "onButtonClicked", "target": "root"} },
    { "kind": "clicker", "tag": 5, "selector": {"name": "somethingElse", "target": "root"} }
  ] },
  "sequences": [
    { "name": "Show", "duration": 0.5, "autoplay": true, "next": "Idle", "tracks": [
      { "node": "title", "property": "scale", "keys": [[0, 0.5], [0.5, 1.0, "backOut"]] },
      { "node": "title", "property": "opacity", "keys": [[0, 0], [0.25, 255]] } ] },
    { "name": "Idle", "duration": 0.1, "tracks": [] }
  ]
})";

}  // namespace

TEST_F(LayoutReaderTest, BindsMembersToTheirTargetsResolvesSelectorsAndReportsLoadEnd) {
    auto owner = makeRef<Owner>();
    LayoutReader reader(library);
    RefPtr<Node> root = reader.readText(kPanelLayout, "Panel.test", owner.get(), {320, 480});
    ASSERT_TRUE(root);
    ASSERT_EQ(panels.size(), 1u);
    Panel* panel = panels[0];
    EXPECT_EQ(root.get(), panel);
    // The whole list is compared, so a member meant for the owner, or a load report that came too
    // early, would fail here.
    EXPECT_EQ(panel->events,
              (std::vector<std::string>{"member title node", "loaded, title bound: yes"}));
    EXPECT_EQ(owner->names, (std::vector<std::string>{"background", "ignored"}));

    // Percentages and corners refer to the parent's size.
    ASSERT_TRUE(panel->title);
    // Half of 320 is 160; 40 down from the top-left corner is 480 - 40 = 440, as y grows upwards.
    EXPECT_EQ(panel->title->getPosition(), Vec2(160, 440));
    auto* bg = dynamic_cast<ColorLayer*>(root->getChildren()[0].get());
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->getContentSize(), Size(320, 240));
    EXPECT_EQ(bg->getFillColor(), (Color4B{10, 20, 30, 128}));

    // The casts rely on the layout giving tags 4 and 5 to clickers.
    auto* wired = static_cast<Clicker*>(root->getChildByTag(4));
    auto* unwired = static_cast<Clicker*>(root->getChildByTag(5));
    ASSERT_TRUE(wired->handler);
    EXPECT_FALSE(unwired->handler);
    wired->handler(wired, ControlEvent{});
    EXPECT_EQ(panel->events.back(), "clicked 4");
}

TEST_F(LayoutReaderTest, AutoplaySequenceRunsWhileRootIsInTheSceneAndReportsEachCompletion) {
    LayoutReader reader(library);
    RefPtr<Node> root = reader.readText(kPanelLayout, "Panel.test", nullptr, {320, 480});
    ASSERT_TRUE(root);
    Panel* panel = panels[0];
    TimelinePlayer* player = reader.getTimelinePlayer();
    // Autoplay has already begun when readText returns, but no frame has run yet, so a delegate
    // set here still hears of the first completion.
    player->setDelegate(panel);
    EXPECT_EQ(player->getRunningSequenceName(), "Show");
    // The key at time 0 is applied at once, before the root is in a scene.
    EXPECT_FLOAT_EQ(panel->title->getScale(), 0.5f);

    auto scene = Scene::create();
    scene->addChild(root);
    Runtime::instance().runWithScene(scene);
    // Drops the events from loading, so that the lists compared below hold completions only.
    panel->events.clear();
    // Opacity reaches its last key at 0.25 s, while scale is halfway between its two keys.
    step(15);  // 0.25 s
    EXPECT_EQ(panel->title->getOpacity(), 255);
    EXPECT_GT(panel->title->getScale(), 1.0f) << "back-out overshoots before settling";
    // 29 frames in all, about 0.483 s: one short of the end, so nothing may be reported yet.
    step(14);
    EXPECT_TRUE(panel->events.empty());
    step(1);  // frame 30: 0.5 s
    EXPECT_EQ(panel->events, (std::vector<std::string>{"done Show"}));
    EXPECT_FLOAT_EQ(panel->title->getScale(), 1.0f);
    EXPECT_EQ(player->getRunningSequenceName(), "Idle");
    step(6);
    EXPECT_EQ(panel->events, (std::vector<std::string>{"done Show", "done Idle"}));
    // "Idle" names no next sequence, so the player stops after it.
    EXPECT_FALSE(player->isRunning());

    // Run by name later, from the delegate's side.
    player->runSequence("Idle");
    step(6);
    EXPECT_EQ(panel->events.back(), "done Idle");
}

TEST_F(LayoutReaderTest, SequencesKeepPlayingWhenTheRootDropsItsOwnTimers) {
    // Each case removes the timers of the root in a different way; the sequence must go on
    // regardless, so it cannot depend on timers that the root itself may drop.
    const struct {
        const char* what;
        void (*stopTimers)(Node&);
    } cases[] = {
        {"root stops its per-frame step", [](Node& n) { n.unscheduleUpdate(); }},
        {"root stops every timer of its own", [](Node& n) { n.unscheduleAll(); }},
        {"root is cleaned up in place", [](Node& n) { n.cleanup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        LayoutReader reader(library);
        RefPtr<Node> root = reader.readText(kPanelLayout, "Panel.test", nullptr, {320, 480});
        ASSERT_TRUE(root);
        Panel* panel = panels.back();
        reader.getTimelinePlayer()->setDelegate(panel);
        // Gives the root a timer and a per-frame step of its own, so that the calls under test
        // have something to remove.
        panel->schedule([](float) {}, 1, "tick");
        panel->scheduleUpdate();
        auto scene = Scene::create();
        scene->addChild(root);
        Runtime::instance().runWithScene(scene);
        panel->events.clear();
        step(10);
        // Comes ten frames into "Show"; the 20 frames that follow make up exactly its 30, so even
        // one lost frame would delay the completion and fail the test.
        c.stopTimers(*panel);
        step(20);  // frame 30: 0.5 s
        EXPECT_EQ(panel->events, (std::vector<std::string>{"done Show"}));
        EXPECT_FLOAT_EQ(panel->title->getScale(), 1.0f);
        step(6);
        EXPECT_EQ(panel->events, (std::vector<std::string>{"done Show", "done Idle"}));
    }
}

TEST_F(LayoutReaderTest, SequenceWaitsWhileItsRootIsOutOfTheSceneAndEndsWithIt) {
    LayoutReader reader(library);
    RefPtr<Node> root = reader.readText(kPanelLayout, "Panel.test", nullptr, {320, 480});
    ASSERT_TRUE(root);
    Panel* panel = panels.back();
    reader.getTimelinePlayer()->setDelegate(panel);
    panel->events.clear();
    auto scene = Scene::create();
    Runtime::instance().runWithScene(scene);
    // 40 frames are more than the 30 "Show" needs, so it would be over by now if time counted
    // outside the scene.
    step(40);
    EXPECT_EQ(reader.getTimelinePlayer()->getRunningSequenceName(), "Show");
    EXPECT_FLOAT_EQ(panel->title->getScale(), 0.5f) << "no step before the root is shown";
    scene->addChild(root);
    // Counting starts when the root is added: 29 frames are not enough and the next one completes
    // the sequence.
    step(29);
    EXPECT_TRUE(panel->events.empty());
    step(1);
    EXPECT_EQ(panel->events, (std::vector<std::string>{"done Show"}));
    // Gone with its root halfway through the next sequence: nothing steps a released player.
    root->removeFromParent();
    root.reset();
    panels.clear();
    // No expectation follows; the check is that these frames run without touching the freed nodes.
    step(10);
}

TEST_F(LayoutReaderTest, ANodeBoundAsAMemberIsNamedAfterItUnlessTheLayoutNamesIt) {
    // Tag 2 gives the member as a bare string, which goes to the owner. Tag 4 has an explicit
    // empty name, which wins over the member name. Tag 5 has an empty member name and binds
    // nothing. Tag 6 is aimed at a root that takes no members, yet the node is still named after
    // it.
    const char* layout = R"({"root": {"kind": "node", "children": [
      {"tag": 1, "member": {"name": "lblScore", "target": "owner"}},
      {"tag": 2, "member": "btnPause"},
      {"tag": 3, "member": {"name": "lblStage", "target": "owner"}, "name": "stage"},
      {"tag": 4, "member": "layerFinish", "name": ""},
      {"tag": 5, "member": {"name": "", "target": "owner"}},
      {"tag": 6, "member": {"name": "nodeTop", "target": "root"}},
      {"tag": 7}
    ]},
    "sequences": [{"name": "Show", "duration": 1, "tracks": [
      {"node": "lblStage", "property": "opacity", "keys": [[0, 10]]},
      {"node": "stage", "property": "rotation", "keys": [[0, 30]]}]}]})";
    const struct {
        int tag;
        const char* name;
    } cases[] = {{1, "lblScore"}, {2, "btnPause"}, {3, "stage"}, {4, ""},
                 {5, ""},         {6, "nodeTop"},  {7, ""}};
    auto owner = makeRef<Owner>();
    LayoutReader reader(library);
    RefPtr<Node> root = reader.readText(layout, "Named.test", owner.get(), {320, 480});
    ASSERT_TRUE(root);
    for (const auto& c : cases) {
        Node* node = root->getChildByTag(c.tag);
        ASSERT_TRUE(node) << "tag " << c.tag;
        EXPECT_EQ(node->getName(), c.name) << "tag " << c.tag;
    }
    EXPECT_EQ(root->getChildByName("lblScore"), root->getChildByTag(1));
    EXPECT_EQ(owner->names,
              (std::vector<std::string>{"lblScore", "btnPause", "lblStage", "layerFinish"}));
    // Tracks still find a node by its member name as well as by its own name.
    reader.getTimelinePlayer()->runSequence("Show");
    // No frame has run: starting the sequence applies its keys at time 0. One track says
    // "lblStage" and the other "stage", and both reach the node with tag 3.
    EXPECT_EQ(root->getChildByTag(3)->getOpacity(), 10);
    EXPECT_FLOAT_EQ(root->getChildByTag(3)->getRotation(), 30);
}

TEST_F(LayoutReaderTest, BadFilesGiveALogLineAndNoTree) {
    // Keeps expected errors out of the test output; they are still recorded, which the count at
    // the end needs.
    setLogEcho(false);
    LayoutReader reader(library);
    const char* bad[] = {"", "not json", "[1, 2]", R"({"root": 5})",
                         R"({"root": {"kind": "node", "children": [5, "x"]}})"};
    int nulls = 0;
    for (const char* text : bad) {
        if (!reader.readText(text, "bad.test", nullptr, {320, 480}))
            ++nulls;
    }
    // Empty text, text that is not JSON, an array at the top and a root that is no object each
    // give null.
    EXPECT_EQ(nulls, 4) << "the last one is a valid tree with junk children skipped";
    RefPtr<Node> unknown = reader.readText(R"({"root": {"kind": "wobble", "class": "Nobody"}})",
                                           "u.test", nullptr, {1, 1});
    // An unknown kind with an unknown class still gives a node, so one bad name does not lose the
    // layout.
    EXPECT_TRUE(unknown);
    setLogEcho(true);
    int errors = 0;
    for (const auto& r : logRecords())
        errors += r.level == LogLevel::Error;
    // Six texts were read, and this asks for at least as many errors as texts.
    EXPECT_GE(errors, 6);
}

TEST_F(LayoutReaderTest, ReadsFilesThroughTheResourceFoldersAndRefusesEscapingNames) {
    testing_support::TempDir dir;
    dir.write("share/Localized_fr/Panel.ccbi", R"({"root": {"kind": "node", "name": "fr"}})");
    dir.write("Panel.ccbi", R"({"root": {"kind": "node", "name": "root"}})");
    auto& res = Resources::instance();
    res.setRoots({dir.path().string()});
    // Order decides: both folders have a Panel.ccbi, and the French one is found first.
    res.setSearchPaths({"share/Localized_fr", "./"});
    LayoutReader reader(library);
    RefPtr<Node> node = reader.readFile("Panel.ccbi", nullptr);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getName(), "fr");
    setLogEcho(false);
    EXPECT_FALSE(reader.readFile("../Panel.ccbi", nullptr));
    EXPECT_FALSE(reader.readFile("Missing.ccbi", nullptr));
    setLogEcho(true);
    // The resource object outlives the test but the temporary folder does not, so the roots must
    // not stay set.
    res.reset();
}

TEST_F(LayoutReaderTest, NumbersOutsideARangeAreClampedWithALineNamingFileAndProperty) {
    setLogEcho(false);
    LayoutReader reader(library);
    // The values must be clamped while still floating point, since converting 1e300 to int is
    // undefined in C++. Colour parts are clamped one by one: 1e300 becomes 255, -5 becomes 0 and 7
    // stays.
    RefPtr<Node> root = reader.readText(R"({"root": {"kind": "node", "children": [
        {"kind": "node", "opacity": 1e300, "tag": 1e300, "z": -1e300, "color": [1e300, -5, 7]},
        {"kind": "colorLayer", "color": [0, 0, 0, 300]}]}})",
                                        "huge.test", nullptr, {100, 100});
    setLogEcho(true);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildren().size(), 2u);
    Node* node = root->getChildren()[0].get();
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getTag(), std::numeric_limits<int>::max());
    EXPECT_EQ(node->getLocalZOrder(), std::numeric_limits<int>::min());
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 7}));
    auto* layer = dynamic_cast<ColorLayer*>(root->getChildren()[1].get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getFillColor().a, 255);
    std::vector<std::string> lines;
    for (const auto& r : logRecords())
        lines.push_back(r.text);
    for (const char* property : {"opacity", "tag", "z", "color"}) {
        // Only the start of the line is compared, so the wording after the property name may
        // change freely.
        const std::string expected =
            std::string("layout \"huge.test\": property \"") + property + "\" is ";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.starts_with(expected);
        })) << property;
    }
}

// Nodes `levels` deep, each the only child of the one before; the deepest is named "leaf".
std::string chain(int levels) {
    // chain(3) writes two wrapping nodes, the leaf, two closing "]}" and the last brace. Anything
    // below 1 gives the same as 1, a leaf as the root.
    std::string text = R"({"root": )";
    for (int i = 1; i < levels; ++i)
        text += R"({"kind": "node", "children": [)";
    text += R"({"kind": "node", "name": "leaf"})";
    for (int i = 1; i < levels; ++i)
        text += "]}";
    return text + "}";
}

// Counts the root as 1 and follows first children only, which is enough for a chain. The root must
// not be null.
int depthOf(Node* root) {
    int depth = 1;
    for (Node* n = root; !n->getChildren().empty(); n = n->getChildren()[0].get())
        ++depth;
    return depth;
}

TEST_F(LayoutReaderTest, NestingUpToTheLimitLoadsAndDeeperGivesOneLine) {
    LayoutReader reader(library);
    RefPtr<Node> deep = reader.readText(chain(40), "deep.test", nullptr, {100, 100});
    ASSERT_TRUE(deep);
    EXPECT_EQ(depthOf(deep.get()), 40);
    EXPECT_TRUE(logRecords().empty());

    setLogEcho(false);
    RefPtr<Node> tooDeep = reader.readText(chain(200), "deeper.test", nullptr, {100, 100});
    setLogEcho(true);
    ASSERT_TRUE(tooDeep);
    // The root is level 0 and level 48 is still read, which makes 49 nodes.
    EXPECT_EQ(depthOf(tooDeep.get()), 49);
    // The first read logged nothing, so this line is from the second. The 151 skipped nodes share
    // it, because reading stops at the first one that is too deep.
    ASSERT_EQ(logRecords().size(), 1u);
    EXPECT_EQ(logRecords()[0].text,
              "layout \"deeper.test\": nested too deeply (nodes more than 48 levels down); the "
              "deeper part is skipped");
}
