/*
 * Loads a small screen from layout text and taps it, to show that a button, a label and a menu
 * item built by the reader are bound and wired. A loader registered for the class "Screen" creates
 * the root, which then answers the reader's requests for members and selectors itself. The
 * handlers it returns write the tag of the tapped node into lists. Taps work only after the root
 * has been put into a running scene and one frame has passed.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Takes the members and selectors of the test layout, aimed at itself.
struct Screen : Layer, MemberBinder, SelectorResolver {
    // Refuses members aimed at another object. A node of the wrong type leaves the pointer null,
    // which the test's assertions on `button` and `title` catch.
    bool bindMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this)
            return false;
        if (name == "btnGo")
            button = dynamic_cast<PushButton*>(node);
        if (name == "lbTitle")
            title = dynamic_cast<Label*>(node);
        return true;
    }
    ControlHandler resolveControlSelector(Ref* target, const std::string& name) override {
        // An empty handler tells the reader that this object doesn't know the selector.
        if (target != this || name != "onButtonClicked")
            return {};
        // The lambda holds a plain pointer to the screen, and it is kept by nodes below that same
        // screen.
        return [this](Node* sender, ControlEvent) { clicks.push_back(sender->getTag()); };
    }
    MenuHandler resolveMenuSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "onItem")
            return {};
        return [this](MenuItem* item) { items.push_back(item->getTag()); };
    }
    PushButton* button = nullptr;
    Label* title = nullptr;
    std::vector<int> clicks;
    std::vector<int> items;
};

// The label, the button and the menu item aim at "root", the Screen itself. The sprite's frame
// doesn't exist, and the rest of the tree must load all the same.
const char* kScreen = R"({
  "root": { "kind": "layer", "class": "Screen", "children": [
    { "kind": "label", "member": {"name": "lbTitle", "target": "root"}, "text": "Hello",
      "systemFont": "Arial", "fontSize": 20, "position": {"x": "50%", "y": 30, "corner": "topLeft"} },
    { "kind": "button", "name": "go", "tag": 7, "member": {"name": "btnGo", "target": "root"},
      "title": "go_key", "titleFontSize": 18, "preferredSize": [120, 40],
      "position": [160, 200], "selector": {"name": "onButtonClicked", "target": "root"} },
    { "kind": "menu", "position": [0, 0], "children": [
      { "kind": "menuItem", "name": "item3", "tag": 3, "size": [40, 40], "position": [40, 60],
        "selector": {"name": "onItem", "target": "root"} } ] },
    { "kind": "sprite", "name": "missing", "frame": "no/such/frame.png" }
  ] }
})";

}  // namespace

TEST(LayoutKindsTest, ButtonsLabelsAndMenuItemsFromAFileAnswerTaps) {
    testing_support::Harness h({.screen = {320, 480}});
    auto library = LoaderLibrary::create();
    // A plain pointer for the test's use; `root` holds the reference that keeps the screen alive.
    Screen* screen = nullptr;
    library->registerLoader("Screen", [&]() -> RefPtr<Node> {
        auto s = makeRef<Screen>();
        screen = s.get();
        return s;
    });
    LayoutReader reader(library);
    RefPtr<Node> root = reader.readText(kScreen, "Screen.test", nullptr, {320, 480});
    ASSERT_TRUE(root && screen);
    ASSERT_TRUE(screen->button);
    ASSERT_TRUE(screen->title);
    EXPECT_EQ(screen->title->getString(), "Hello");
    // 50% of 320 is 160, and 30 down from the top of a 480-high parent is 450, since y grows
    // upwards.
    EXPECT_EQ(screen->title->getPosition(), Vec2(160, 450));
    EXPECT_EQ(screen->button->getTitleForState(ControlState::Normal), "go_key");

    auto scene = Scene::create();
    scene->addChild(root);
    Runtime::instance().runWithScene(scene);
    h.stepFrames(1);
    EXPECT_EQ(h.find("lbTitle"), screen->title)
        << "a member without a name is found by its member name";
    h.tap("go");
    h.tap("item3");
    h.tap(Vec2{300, 20});  // nothing there
    // Exact lists, so the tap on the empty spot must have added nothing and each of the other taps
    // must have fired once.
    EXPECT_EQ(screen->clicks, std::vector<int>{7});
    EXPECT_EQ(screen->items, std::vector<int>{3});
}
