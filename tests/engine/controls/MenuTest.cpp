/*
 * Checks how a menu turns touches into item callbacks and how its items look in each state. A
 * touch test adds items, puts the menu in the scene, calls enter() to run the scene for one frame,
 * and then sends touches at design points. Pressed items push numbers into pressedTags, which the
 * test compares with the expected presses in order. The sprite and image tests look at pictures
 * and sizes without touches, and the label test does both.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

#include <vector>

#include "TouchScript.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Texture.h"
#include "engine/scene/Menu.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A picture stand-in: any node with a size will do for a sprite item.
RefPtr<Node> picture(Size size) {
    auto node = Node::create();
    node->setContentSize(size);
    return node;
}

// GoogleTest builds a new fixture for every test, so each starts with an empty menu and no
// recorded tags. The item callbacks capture the fixture.
class MenuTest : public SceneTest {
  protected:
    // A 40 x 40 item centred at `centre` in the menu's space, recording its tag when pressed.
    MenuItem* addItem(int tag, Vec2 centre, int z = 0) {
        auto item = MenuItemSprite::create(
            picture({40, 40}), nullptr, nullptr,
            [this](MenuItem* pressed) { pressedTags.push_back(pressed->getTag()); });
        item->setPosition(centre);
        menu->addItem(item, z, tag);
        // The local reference ends here, so the returned pointer relies on the menu holding the
        // item.
        return item.get();
    }

    RefPtr<Menu> menu = Menu::create();
    std::vector<int> pressedTags;
};

TEST_F(MenuTest, ItemsArePlacedInTheMenusSpaceAndReportTheirTags) {
    menu->setPosition(10, 20);  // placed by its origin, like a layer
    addItem(3, {100, 100});
    addItem(7, {200, 100});
    scene->addChild(menu);
    enter();

    // With the menu at (10, 20) the first item covers x 90..130 and y 100..140. The point (105,
    // 95) lies below that, yet inside the unshifted 80..120 square.
    tap({110, 120});
    tap({210, 120});
    tap({105, 95});  // would hit the first item if the menu offset were ignored
    tap({300, 400});
    EXPECT_EQ(pressedTags, (std::vector<int>{3, 7}));
    EXPECT_EQ(menu->getItemByTag(7)->getPosition(), Vec2(200, 100));
}

TEST_F(MenuTest, ReleaseRunsTheCallbackOnlyOnThePressedItem) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        bool cancelled;
        bool expectPressed;
    };
    // The first item spans x 80..120 and the second 180..220, so 160 falls in the gap between
    // them.
    const Vec2 inside{105, 95}, outside{160, 100}, otherItem{200, 100};
    const Case cases[] = {
        {"lift inside", {}, inside, false, true},
        {"drag out and lift", {outside}, outside, false, false},
        {"drag out and back", {outside, inside}, inside, false, true},
        {"drag onto another item", {otherItem}, otherItem, false, false},
        {"cancelled", {}, inside, true, false},
    };
    MenuItem* item = addItem(1, {100, 100});
    addItem(2, {200, 100});
    scene->addChild(menu);
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, so the record is emptied for each. The null tracked item at
        // the end of a round shows that no touch carries over into the next.
        pressedTags.clear();
        press(inside);
        EXPECT_TRUE(item->isSelected());
        for (Vec2 to : c.moves)
            drag(to);
        // The selected look follows the finger: it goes when the finger leaves the item and
        // returns when it comes back, so the last move decides. Without moves the press itself
        // still holds.
        EXPECT_EQ(item->isSelected(), c.moves.empty() || c.moves.back() == inside);
        c.cancelled ? cancel(c.end) : lift(c.end);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(pressedTags, c.expectPressed ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(menu->getTrackedItem(), nullptr);
    }
}

TEST_F(MenuTest, TopmostEnabledVisibleItemTakesTheTouch) {
    addItem(1, {100, 100}, 0);
    MenuItem* top = addItem(2, {110, 100}, 5);  // overlaps the first on x 90..120
    scene->addChild(menu);
    enter();

    // x 115 lies on both items, so the tag recorded tells which one won. Disabling or hiding the
    // top item lets the lower one take the same point.
    tap({115, 100});
    top->setEnabled(false);
    tap({115, 100});
    top->setEnabled(true);
    top->setVisible(false);
    tap({115, 100});
    EXPECT_EQ(pressedTags, (std::vector<int>{2, 1, 1}));
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedOthersFallThrough) {
    MenuItem* item = addItem(1, {100, 100});
    scene->addChild(menu);
    // This listener comes after the node tree, so its count rises just when the menu leaves a
    // touch unclaimed. The count is never reset, hence the expected values 0 to 4 below.
    listenBehindTheTree();
    enter();

    tap({100, 100});
    EXPECT_EQ(touchesBehind, 0);
    tap({250, 300});  // on no item
    EXPECT_EQ(touchesBehind, 1);
    item->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(touchesBehind, 2);
    item->setEnabled(true);
    menu->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(touchesBehind, 3);
    menu->setEnabled(true);
    scene->setVisible(false);  // a hidden ancestor hides the menu
    tap({100, 100});
    EXPECT_EQ(touchesBehind, 4);
    // Of the five taps, the first alone reached the item.
    EXPECT_EQ(pressedTags, std::vector<int>{1});
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    auto normal = picture({40, 40});
    auto selected = picture({40, 40});
    auto disabled = picture({40, 40});
    auto item = MenuItemSprite::create(normal, selected, disabled);
    // Captures the three variables by reference, so each call reads the current visibility, in the
    // order normal, selected, disabled.
    auto shown = [&] {
        std::vector<bool> v{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
        return v;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Without its own pictures a state shows the normal one.
    auto plain = MenuItemSprite::create(normal = picture({30, 20}));
    plain->selected();
    plain->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(plain->getContentSize(), Size(30, 20));
}

TEST_F(MenuTest, ImageItemTakesItsPicturesFromFrameNames) {
    FrameCatalog::instance().addFrame("test/item.png",
                                      SpriteFrame::create(Texture::createFromRGBA(
                                          30, 20, std::vector<std::uint8_t>(30 * 20 * 4, 255))));
    auto item = MenuItemImage::createWithFrameNames("test/item.png", "", "test/missing.png");
    EXPECT_EQ(item->getContentSize(), Size(30, 20));
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    ASSERT_NE(item->getDisabledImage(), nullptr) << "a missing frame still gives a sprite";
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The catalog is a shared instance, so the frame added above would otherwise still be there
    // for later tests.
    FrameCatalog::instance().removeAll();
}

TEST_F(MenuTest, LabelItemFollowsItsLabel) {
    // The system font comes from the game's own fonts.
    engine::Resources::instance().setRoots({PROJECT_RESOURCES_DIR});
    const Color3B gold{250, 200, 0};
    auto label = Label::createWithSystemFont("Rate", "", 20);
    label->setTextColor(gold);
    auto item = MenuItemLabel::create(label, [this](MenuItem*) { pressedTags.push_back(1); });
    item->setPosition(100, 100);
    menu->addItem(item);
    scene->addChild(menu);
    enter();

    const float shortWidth = item->getContentSize().width;
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    // A longer text changed on the label itself still widens the hit area.
    label->setString("Rate this game now");
    const float longWidth = label->getContentSize().width;
    // The margin gives the next tap its meaning. The item is centred at x 100, so growing by over
    // 20 moves its right edge by over 10, and a tap 2 units inside the new edge is over 8 units
    // beyond the old one.
    ASSERT_GT(longWidth, shortWidth + 20);
    tap({100 + longWidth / 2 - 2, 100});
    EXPECT_EQ(pressedTags, std::vector<int>{1});

    // Disabling recolours the label itself, so the item has to remember the gold to bring it back.
    item->setEnabled(false);
    EXPECT_EQ(label->getTextColor(), item->getDisabledColor());
    item->setEnabled(true);
    EXPECT_EQ(label->getTextColor(), gold);
    engine::Resources::instance().reset();
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    addItem(1, {100, 100});
    // Removing the menu and resetting the fixture's reference can destroy the menu and this item
    // while the lift is still being handled, so the touch code must not rely on them after the
    // callback.
    menu->getItemByTag(1)->setCallback([this](MenuItem*) {
        menu->removeFromParent();
        menu.reset();
    });
    scene->addChild(menu);
    enter();
    tap({100, 100});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap({100, 100});  // nothing left to claim it
}

}  // namespace
