/*
 * Tests a push button on two sides: how it takes touches and how its look and size follow its
 * state. The touch tests place a button with addButton, call enter() and then send touches, while
 * the callback collects sender and event in `presses`. The look tests change the state by touch,
 * setEnabled or setHighlighted and read the title label, the background sprites and the content
 * size. Tests that fill the shared frame catalog or set resource roots undo that at their end.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TouchScript.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/PushButton.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Makes an opaque white frame, as every byte is 255. The tests use only its size; 120 x 50 pixels
// take 24000 bytes.
RefPtr<SpriteFrame> blankFrame(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
    return SpriteFrame::create(Texture::createFromRGBA(width, height, std::move(pixels)));
}

class PushButtonTest : public SceneTest {
  protected:
    // A 100 x 40 button centred at (160, 240) of `parent` (the scene by default): its box in
    // the scene is x 110..210, y 220..260. It records its presses.
    PushButton* addButton(Node* parent = nullptr) {
        auto button = PushButton::create("Play");
        button->setPreferredSize({100, 40});
        button->setPosition(160, 240);
        button->setTag(4);
        button->setTouchUpInsideCallback(
            [this](Node* sender, ControlEvent event) { presses.emplace_back(sender, event); });
        (parent ? parent : scene.get())->addChild(button.get());  // keeps the tag
        // The parent now owns the button, so the pointer must not be used once the button has been
        // removed from it.
        return button.get();
    }

    std::vector<std::pair<Node*, ControlEvent>> presses;
};

TEST_F(PushButtonTest, TapInsideReportsOnePressWithTheSender) {
    PushButton* button = addButton();
    enter();
    tap({160, 240});
    ASSERT_EQ(presses.size(), 1u);
    // The sender must be the button itself, not merely a node with the same tag.
    EXPECT_EQ(presses[0].first, button);
    EXPECT_EQ(presses[0].first->getTag(), 4);
    EXPECT_EQ(presses[0].second, ControlEvent::TouchUpInside);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(PushButtonTest, OnlyATouchThatBeganAndEndsInsidePresses) {
    struct Case {
        const char* name;
        Vec2 start;
        std::vector<Vec2> moves;
        Vec2 end;
        bool cancelled;
        bool highlightedBeforeEnd;
        bool pressed;
    };
    // Both points lie close to the right edge at x 210: `inside` is 10 units short of it and
    // `outside` 10 past it. A wrong box width or position would therefore change the results.
    const Vec2 inside{200, 255}, outside{220, 240};
    // The highlight and the press are listed apart because they can differ. A lift outside without
    // a move leaves the button highlighted up to the end, yet gives no press, so the lift point
    // itself must be tested. A touch that began outside is never taken up, so moving it inside
    // neither highlights nor presses.
    const Case cases[] = {
        {"lift inside", inside, {}, inside, false, true, true},
        {"drag out and lift", inside, {outside}, outside, false, false, false},
        {"drag out and back", inside, {outside, inside}, inside, false, true, true},
        {"lift outside without a move", inside, {}, outside, false, true, false},
        {"cancelled", inside, {}, inside, true, true, false},
        {"began outside, lifted inside", outside, {inside}, inside, false, false, false},
    };
    PushButton* button = addButton();
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presses.clear();
        press(c.start);
        for (Vec2 to : c.moves)
            drag(to);
        EXPECT_EQ(button->isHighlighted(), c.highlightedBeforeEnd);
        EXPECT_EQ(button->getState(),
                  c.highlightedBeforeEnd ? ControlState::Highlighted : ControlState::Normal);
        c.cancelled ? cancel(c.end) : lift(c.end);
        EXPECT_EQ(presses.size(), c.pressed ? 1u : 0u);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(PushButtonTest, DisabledOrHiddenButtonLetsTheTouchThrough) {
    struct Case {
        const char* name;
        // Switches one reason for ignoring touches on or off. The lambdas in the table capture
        // nothing, which is what lets them convert to this plain function pointer.
        void (*hide)(PushButton& button, Node& parent, bool hidden);
    };
    const Case cases[] = {
        {"disabled", [](PushButton& b, Node&, bool hidden) { b.setEnabled(!hidden); }},
        {"invisible", [](PushButton& b, Node&, bool hidden) { b.setVisible(!hidden); }},
        {"invisible parent", [](PushButton&, Node& p, bool hidden) { p.setVisible(!hidden); }},
    };
    auto parent = Node::create();
    scene->addChild(parent);
    PushButton* button = addButton(parent.get());
    listenBehindTheTree();
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presses.clear();
        // The button and the listener are shared by all cases, so both records start from zero
        // each time.
        touchesBehind = 0;
        c.hide(*button, *parent, true);
        tap({160, 240});
        EXPECT_EQ(presses.size(), 0u);
        EXPECT_EQ(touchesBehind, 1);
        // Undoing the change gives the next case a usable button and shows that the button takes
        // touches again. The count behind the tree then stays at 1, from the first tap alone.
        c.hide(*button, *parent, false);
        tap({160, 240});
        EXPECT_EQ(presses.size(), 1u);
        EXPECT_EQ(touchesBehind, 1) << "a claimed touch is swallowed";
    }
}

TEST_F(PushButtonTest, DisablingDuringATouchCancelsThePress) {
    PushButton* button = addButton();
    enter();
    press({160, 240});
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    // The button is enabled again before the lift, so the lift happens inside a working button. A
    // press can then be missing only because disabling ended the touch for good.
    button->setEnabled(true);
    lift({160, 240});
    EXPECT_TRUE(presses.empty());
}

TEST_F(PushButtonTest, TopmostOfButtonAndSwallowingLayerTakesTheTouch) {
    // The layer claims and swallows every touch that reaches it.
    auto layer = Layer::create();
    int layerTouches = 0;
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [&](Touch&) {
        ++layerTouches;
        return true;
    };
    // The listener is tied to the layer node, so its turn depends on where the layer is drawn and
    // not on a fixed number.
    Runtime::instance().events().addTouchListener(listener.get(), layer.get());
    scene->addChild(layer);
    addButton(layer.get());  // drawn after its parent: above it
    enter();

    tap({160, 240});
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_EQ(layerTouches, 0);
    // This point is outside the button's box, x 110..210 and y 220..260, so the touch passes on to
    // the layer.
    tap({20, 20});
    EXPECT_EQ(layerTouches, 1);

    // A button drawn below the layer never sees the touch.
    presses.clear();
    addButton()->setLocalZOrder(-1);
    // The first button goes away, leaving only the layer and the new button at z -1 beneath it to
    // compete for the touch. The layer's count then goes from 1 to 2.
    layer->removeAllChildren();
    tap({160, 240});
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(layerTouches, 2);
}

TEST_F(PushButtonTest, HitBoxIsTheBoundingBoxInTheParentsSpace) {
    auto parent = Node::create();
    parent->setPosition(50, 60);
    parent->setScale(2);
    scene->addChild(parent);
    PushButton* button = addButton(parent.get());
    // Replaces the position set by addButton. The parent's offset and scale map x 10..30 to 50 + 2
    // * 10 = 70 and 50 + 2 * 30 = 110, and y 15..25 to 90 and 110.
    button->setPosition(20, 20);
    // In the parent's space x 10..30, y 15..25; in the scene x 70..110, y 90..110.
    button->setPreferredSize({20, 10});
    enter();
    // With the scale ignored the box would be x 60..80, y 75..85, which holds this point; the real
    // box starts at y 90.
    tap({75, 80});  // inside when the parent's scale is ignored
    EXPECT_TRUE(presses.empty());
    // The counterpart of the miss above: this point is hit only when the scale is applied.
    tap({105, 105});
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(PushButtonTest, StateWithoutItsOwnLookUsesTheNormalOne) {
    const Color3B red{255, 0, 0};
    PushButton* button = addButton();
    // Each of the two states gets just one property of its own, so title and colour must fall back
    // separately. The highlighted state shows "Play" in red, and the disabled one shows "Locked"
    // in the normal white.
    button->setTitleForState("Locked", ControlState::Disabled);
    button->setTitleColorForState(red, ControlState::Highlighted);
    enter();
    Label* title = button->getTitleLabel();

    EXPECT_EQ(button->getTitleForState(ControlState::Highlighted), "Play");
    press({160, 240});
    EXPECT_EQ(title->getString(), "Play");
    EXPECT_EQ(title->getTextColor(), red);
    lift({160, 240});
    EXPECT_EQ(title->getTextColor(), Color3B::White);

    button->setEnabled(false);
    EXPECT_EQ(title->getString(), "Locked");
    EXPECT_EQ(title->getTextColor(), Color3B::White);
    button->setEnabled(true);
    EXPECT_EQ(title->getString(), "Play");

    // A new normal title shows at once and still serves the highlighted state.
    button->setTitleForState("Start", ControlState::Normal);
    EXPECT_EQ(title->getString(), "Start");
    // The highlighted state must look up the normal title when asked; a copy taken earlier would
    // still say "Play".
    EXPECT_EQ(button->getTitleForState(ControlState::Highlighted), "Start");
}

TEST_F(PushButtonTest, TitleLabelSwitchesFontKindWithTheState) {
    // The bitmap font is named by a relative path, so the root has to be set before the font is
    // assigned.
    Resources::instance().setRoots({PROJECT_RESOURCES_DIR});
    PushButton* button = addButton();
    button->setTitleBitmapFontForState("font/font_white.fnt", ControlState::Normal);
    // A system font size alone is enough to make this state use a system font in place of the
    // normal state's bitmap font.
    button->setTitleSystemFontSizeForState(14, ControlState::Highlighted);
    enter();
    Label* title = button->getTitleLabel();

    EXPECT_EQ(title->getFontKind(), Label::FontKind::Bitmap);
    EXPECT_EQ(title->getBitmapFontFile(), "font/font_white.fnt");
    // The name is set while the bitmap font is showing. It must be kept and applied once the
    // highlighted state brings in the system font.
    button->setTitleSystemFontName("serif");
    press({160, 240});
    EXPECT_EQ(title->getFontKind(), Label::FontKind::System);
    EXPECT_EQ(title->getSystemFontSize(), 14);
    EXPECT_EQ(title->getSystemFontName(), "serif");
    lift({160, 240});
    EXPECT_EQ(title->getFontKind(), Label::FontKind::Bitmap);
    // The disabled state has no font of its own: the normal state's bitmap font.
    button->setEnabled(false);
    EXPECT_EQ(title->getFontKind(), Label::FontKind::Bitmap);
    EXPECT_EQ(title->getString(), "Play");
    // The roots belong to a shared instance and would otherwise carry over into later tests.
    Resources::instance().reset();
}

TEST_F(PushButtonTest, SizeFitsTheShownBackgroundAndTitle) {
    FrameCatalog::instance().addFrame("test/button.png", blankFrame(120, 50));
    FrameCatalog::instance().addFrame("test/button-down.png", blankFrame(130, 60));
    auto button = PushButton::create("Play");
    button->setMargins(10, 4);
    Label* title = button->getTitleLabel();
    const Size titleSize = title->getContentSize();
    // Without a background the size is the title plus the margins on both sides: 2 * 10 across and
    // 2 * 4 down.
    EXPECT_EQ(button->getContentSize(), Size(titleSize.width + 20, titleSize.height + 8));

    button->setBackgroundFrameForState("test/button.png", ControlState::Normal);
    button->setBackgroundFrameForState("test/button-down.png", ControlState::Highlighted);
    // The margins around the title are not added to the background, so the size is exactly that of
    // the frame.
    EXPECT_EQ(button->getContentSize(), Size(120, 50));
    button->setHighlighted(true);
    EXPECT_EQ(button->getContentSize(), Size(130, 60));
    // The sprite exists for its state whether shown or not; being shown means having the button as
    // parent. That is why its parent is checked again after the highlight ends.
    Sprite* pressedBackground = button->getBackgroundSpriteForState(ControlState::Highlighted);
    EXPECT_EQ(pressedBackground->getParent(), button.get());
    button->setHighlighted(false);
    EXPECT_EQ(pressedBackground->getParent(), nullptr) << "one background shown at a time";
    // The disabled state shows the normal background.
    button->setEnabled(false);
    EXPECT_EQ(button->getContentSize(), Size(120, 50));

    // The title's anchor point sits at the centre.
    button->setTitleLabelAnchor({0.5f, 0.4f});
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.4f));
    // Half of the 120 x 50 button. The anchor decides which point of the title sits there, so
    // changing it does not alter the position.
    EXPECT_EQ(title->getPosition(), Vec2(60, 25));

    // The preferred size is larger than the background, so the button grows and the title moves to
    // the new centre at (100, 40).
    button->setPreferredSize({200, 80});
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_EQ(title->getPosition(), Vec2(100, 40));
    FrameCatalog::instance().removeAll();
}

TEST_F(PushButtonTest, CallbackMayRemoveTheButtonsDialog) {
    auto dialog = Layer::create();
    scene->addChild(dialog, 100);
    PushButton* button = addButton(dialog.get());
    int pressCount = 0;
    // The callback releases the scene's and the test's reference to the dialog, and with it the
    // button's parent, while the button is still reporting the press. `button` must not be used
    // after the first tap.
    button->setTouchUpInsideCallback([&](Node*, ControlEvent) {
        ++pressCount;
        dialog->removeFromParent();
        dialog.reset();
    });
    enter();
    tap({160, 240});
    // Nothing is left at this point to press, so the count must stay at 1.
    tap({160, 240});
    EXPECT_EQ(pressCount, 1);
}

}  // namespace
