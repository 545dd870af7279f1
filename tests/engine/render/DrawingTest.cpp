// Drawing the node tree on the headless screen and reading the pixels back.
#include <functional>

#include "RenderFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

// A pixel of the drawn image and the colour expected there. Nodes are placed in units with y
// upwards, so a case has to convert: at two pixels per unit, unit (16, 24) on a 96-pixel-high
// screen is pixel (32, 96 - 48) = (32, 48).
struct Sample {
    int x, y;  // pixels, row 0 at the top
    Color4B color;
};

// Goes on after a mismatch, so one run reports every wrong sample. A failure names the line in
// here and not the caller's, which is why looping tests set a SCOPED_TRACE first.
void expectSamples(const Image& image, const std::vector<Sample>& samples) {
    for (const Sample& s : samples)
        EXPECT_TRUE(colorNear(image, s.x, s.y, s.color));
}

using DrawingTest = RenderFixture;

TEST_F(DrawingTest, ColorLayerFillsItsRectangle) {
    scene_->addChild(ColorLayer::create({10, 200, 30, 255}));
    // 16 x 24 units are 32 x 48 pixels: columns 0..31, rows 48..95. Samples (30, 50) and (34, 50)
    // lie on either side of the right edge, just below the top one.
    scene_->addChild(ColorLayer::create({200, 0, 200, 255}, {16, 24}));  // lower-left quarter
    expectSamples(draw(), {{2, 2, {10, 200, 30, 255}},
                           {62, 94, {10, 200, 30, 255}},
                           {2, 94, {200, 0, 200, 255}},
                           {30, 50, {200, 0, 200, 255}},
                           {34, 50, {10, 200, 30, 255}}});
}

// The quadrant sprite at the design centre, 16x16 units (32x32 pixels from (16, 32) to (48, 64)),
// unless the case moves it. Its quarters' centres:
constexpr int kLeft = 24, kRight = 40, kTop = 40, kBottom = 56;

// One change to the default sprite and the pixels it must give. `setup` runs after the default
// position and scale are set, so what it sets replaces them.
struct TransformCase {
    const char* name;
    std::function<void(Sprite&)> setup;
    std::vector<Sample> samples;
};

// The quarters differ in colour, so the samples show which way round the picture is as well as
// where it lies: a turn or a mirroring puts other colours at the same points.
TEST_F(DrawingTest, SpriteTransformsPlaceAndOrientThePicture) {
    const std::vector<TransformCase> cases = {
        {"centred on its position by default",
         [](Sprite&) {},
         {{kLeft, kTop, kRed},
          {kRight, kTop, kGreen},
          {kLeft, kBottom, kBlue},
          {kRight, kBottom, kWhite},
          {12, 48, kBlack},
          {52, 48, kBlack},
          {32, 28, kBlack}}},
        {"anchor at the lower-left corner",
         [](Sprite& s) {
             // With the anchor in the corner, position (0, 0) puts the 16-unit square at pixels
             // 0..32 across and 64..96 down, so its quarter centres are 8 and 24 across, 72 and 88
             // down.
             s.setAnchorPoint({0, 0});
             s.setPosition(0, 0);
         },
         {{8, 72, kRed},
          {24, 72, kGreen},
          {8, 88, kBlue},
          {24, 88, kWhite},
          {40, 88, kBlack},
          {8, 60, kBlack}}},
        {"scale x and y apart",
         [](Sprite& s) {
             s.setScaleX(16);  // 32 units: the whole width
             s.setScaleY(4);   // 8 units high, rows 40..56
         },
         {{4, 44, kRed}, {60, 44, kGreen}, {4, 52, kBlue}, {60, 52, kWhite}, {32, 36, kBlack}}},
        {"rotated 90 degrees clockwise",
         [](Sprite& s) { s.setRotation(90); },
         {{kLeft, kTop, kBlue},
          {kRight, kTop, kRed},
          {kLeft, kBottom, kWhite},
          {kRight, kBottom, kGreen}}},
        {"flipped in x",
         [](Sprite& s) { s.setFlippedX(true); },
         {{kLeft, kTop, kGreen},
          {kRight, kTop, kRed},
          {kLeft, kBottom, kWhite},
          {kRight, kBottom, kBlue}}},
        {"flipped in y",
         [](Sprite& s) { s.setFlippedY(true); },
         {{kLeft, kTop, kBlue},
          {kRight, kTop, kWhite},
          {kLeft, kBottom, kRed},
          {kRight, kBottom, kGreen}}},
        {"flipped in both",
         [](Sprite& s) {
             // Both flips together equal a half turn: the white lower-right quarter comes to the
             // upper left and the red one to the lower right.
             s.setFlippedX(true);
             s.setFlippedY(true);
         },
         {{kLeft, kTop, kWhite}, {kRight, kBottom, kRed}}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called for every case because the samples count on an empty scene: a sprite left over
        // from the case before would show where black is expected.
        useScreen(64, 96, 32, 48);
        auto sprite = Sprite::createWithTexture(quadrantTexture());
        sprite->setPosition(16, 24);
        // The picture is 2 x 2 units, so 8 makes the 16 x 16 that kLeft to kBottom were worked out
        // for. Another scale here needs other constants.
        sprite->setScale(8);
        c.setup(*sprite);
        scene_->addChild(sprite);
        expectSamples(draw(), c.samples);
    }
}

// The bar is 4 pixels wide and reaches 20 pixels from its centre, so samples 16 pixels out fall
// well inside its ends. Turning about any other point would move at least one end off its sample.
TEST_F(DrawingTest, RotationTurnsAThinBarAroundItsCentre) {
    struct Case {
        float degrees;
        std::vector<Sample> samples;  // the bar's ends lie 16 pixels from the centre (32, 48)
    };
    // At 45 degrees, 16 pixels along the bar are 16 x 0.707 = 11.3 in x and in y, hence the 11.
    // The black sample on the other diagonal tells clockwise from anticlockwise, which the
    // symmetrical bar cannot show at 90 degrees.
    const std::vector<Case> cases = {
        {0, {{32, 48 - 16, kWhite}, {32, 48 + 16, kWhite}, {32 - 16, 48, kBlack}}},
        {90, {{32 - 16, 48, kWhite}, {32 + 16, 48, kWhite}, {32, 48 - 16, kBlack}}},
        // Clockwise: the top end moves to the upper right.
        {45, {{32 + 11, 48 - 11, kWhite}, {32 - 11, 48 + 11, kWhite}, {32 - 11, 48 - 11, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        useScreen(64, 96, 32, 48);
        auto bar = Sprite::createWithTexture(solidTexture(2, 20, kWhite));  // 2 x 20 units
        bar->setPosition(16, 24);
        bar->setRotation(c.degrees);
        scene_->addChild(bar);
        expectSamples(draw(), c.samples);
    }
}

// `background` is drawn first and also checked away from the sprite. `setup` gets the scene too,
// because one case hangs the sprite under another parent.
struct ColourCase {
    const char* name;
    Color4B background;
    std::function<void(Scene&, Sprite&)> setup;
    Color4B expected;
};

// Each channel is picture x tint / 255, then mixed as source x a + beneath x (1 - a), where a is
// the sprite's opacity times its parents'. For blue at 128 over red: blue 255 x 128/255 = 128, red
// 255 x 127/255 = 127.
TEST_F(DrawingTest, TintTimesDisplayedOpacityOverWhatIsBeneath) {
    const std::vector<ColourCase> cases = {
        {"tint multiplies the picture",
         kBlack,
         [](Scene&, Sprite& s) {
             s.setColor({255, 128, 0});
         },
         {255, 128, 0, 255}},
        {"half opacity over black",
         kBlack,
         [](Scene&, Sprite& s) { s.setOpacity(128); },
         {128, 128, 128, 255}},
        {"tinted and half opaque over red",
         kRed,
         [](Scene&, Sprite& s) {
             s.setColor({0, 0, 255});
             s.setOpacity(128);
         },
         {127, 0, 128, 255}},
        {"a parent's opacity cascades",
         kBlack,
         [](Scene& scene, Sprite& s) {
             auto parent = Node::create();
             // The sprite has to leave the scene before it gets a new parent; the test's own
             // `sprite` pointer keeps it alive in between. White at 64/255 over black then gives
             // 64.
             s.removeFromParent();
             parent->addChild(&s);
             parent->setOpacity(64);
             scene.addChild(parent);
         },
         {64, 64, 64, 255}},
        {"zero opacity draws nothing", kBlue, [](Scene&, Sprite& s) { s.setOpacity(0); }, kBlue},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(64, 96, 32, 48);
        scene_->addChild(ColorLayer::create(c.background));
        auto sprite = Sprite::createWithTexture(solidTexture(4, 4, kWhite));
        sprite->setPosition(16, 24);
        // 4 units x 2 = 8 units, or 16 pixels around (32, 48), which leaves pixel (4, 4) to the
        // background.
        sprite->setScale(2);
        scene_->addChild(sprite);
        // Unlike in the transform test, this comes after addChild, since the cascade case takes
        // the sprite out of the scene again.
        c.setup(*scene_, *sprite);
        Image image = draw();
        EXPECT_TRUE(colorNear(image, 32, 48, c.expected));
        EXPECT_TRUE(colorNear(image, 4, 4, c.background));
    }
}

// Straight alpha means the colour bytes are not yet multiplied by alpha: blue 255 at alpha 128
// adds 128. If they were taken as already multiplied, blue would come out at 255.
TEST_F(DrawingTest, StraightAlphaOfThePictureBlends) {
    scene_->addChild(ColorLayer::create(kRed));
    auto sprite = Sprite::createWithTexture(solidTexture(4, 4, {0, 0, 255, 128}));
    sprite->setPosition(16, 24);
    scene_->addChild(sprite);
    EXPECT_TRUE(colorNear(draw(), 32, 48, {127, 0, 128, 255}));
}

// Both sprites have the same size and place, so the centre pixel depends on drawing order alone.
// With equal z the order of addChild decides, so red must stay the first one added.
TEST_F(DrawingTest, ZOrderAndArrivalDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int redZ, blueZ;  // red is added first
        Color4B onTop;
    };
    for (const Case& c : std::vector<Case>{{"higher z on top although added first", 1, 0, kRed},
                                           {"equal z: the later one on top", 0, 0, kBlue},
                                           {"negative z below a zero", 0, -1, kRed}}) {
        SCOPED_TRACE(c.name);
        useScreen(64, 96, 32, 48);
        auto red = Sprite::createWithTexture(solidTexture(4, 4, kRed));
        auto blue = Sprite::createWithTexture(solidTexture(4, 4, kBlue));
        for (auto* s : {red.get(), blue.get()})
            s->setPosition(16, 24);
        scene_->addChild(red, c.redZ);
        scene_->addChild(blue, c.blueZ);
        EXPECT_TRUE(colorNear(draw(), 32, 48, c.onTop));
    }
}

// A child with negative z is drawn before its parent. The two squares cover each other exactly, so
// the centre shows whichever came last.
TEST_F(DrawingTest, ChildrenBelowZeroDrawUnderTheirParentAndReorderingTakesEffect) {
    auto parent = Sprite::createWithTexture(solidTexture(4, 4, kRed));
    auto child = Sprite::createWithTexture(solidTexture(4, 4, kBlue));
    parent->setPosition(16, 24);
    child->setPosition(2, 2);  // the parent's centre, in its space
    parent->addChild(child, -1);
    scene_->addChild(parent);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kRed));
    // Changed after a frame has been drawn: the next draw must use the new order and not one kept
    // from the first.
    child->setLocalZOrder(1);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kBlue));
}

TEST_F(DrawingTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    auto parent = Node::create();
    auto sprite = Sprite::createWithTexture(solidTexture(4, 4, kWhite));
    sprite->setPosition(16, 24);
    parent->addChild(sprite);
    scene_->addChild(parent);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kWhite));
    sprite->setVisible(false);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kBlack));
    // The sprite is made visible again so that the parent's flag alone accounts for the black
    // pixel that follows.
    sprite->setVisible(true);
    parent->setVisible(false);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kBlack));
    // Black pixels could also come from something drawn in black; the count shows that nothing was
    // drawn at all.
    EXPECT_EQ(drawCalls(), 0);
}

// Additive keeps what is beneath and adds source x opacity: green 100 x 128/255 = 50 on top of red
// 100. Normal at full opacity replaces the red entirely.
TEST_F(DrawingTest, AdditiveBlendingBrightensWhatIsBeneath) {
    struct Case {
        const char* name;
        BlendMode mode;
        std::uint8_t opacity;
        Color4B expected;
    };
    for (const Case& c : std::vector<Case>{
             {"normal covers", BlendMode::Normal, 255, {0, 100, 0, 255}},
             {"additive adds", BlendMode::Additive, 255, {100, 100, 0, 255}},
             {"additive adds light times opacity", BlendMode::Additive, 128, {100, 50, 0, 255}}}) {
        SCOPED_TRACE(c.name);
        useScreen(64, 96, 32, 48);
        scene_->addChild(ColorLayer::create({100, 0, 0, 255}));
        auto glow = Sprite::createWithTexture(solidTexture(4, 4, {0, 100, 0, 255}));
        glow->setPosition(16, 24);
        glow->setBlendMode(c.mode);
        glow->setOpacity(c.opacity);
        scene_->addChild(glow);
        EXPECT_TRUE(colorNear(draw(), 32, 48, c.expected));
    }
}

TEST_F(DrawingTest, NearestFilteringKeepsTexelsLinearBlendsThem) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "linear" : "nearest");
        useScreen(64, 96, 32, 48);
        // One black and one white texel. Stretched over 64 pixels, each is 32 wide, with centres
        // at columns 16 and 48.
        auto texture = Texture::createFromRGBA(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
        texture->setSmooth(smooth);
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(16, 24);
        sprite->setScaleX(16);  // the whole width: the texel edge at pixel column 32
        sprite->setScaleY(8);
        scene_->addChild(sprite);
        const Color4B leftOfEdge = draw().pixel(29, 48);
        if (smooth) {
            // Column 29 lies about 0.42 of the way from the black centre to the white one, so
            // linear filtering gives roughly 108. The wide bounds allow for rounding, yet exclude
            // both unblended texels.
            EXPECT_GT(leftOfEdge.r, 40);
            EXPECT_LT(leftOfEdge.r, 215);
        } else {
            EXPECT_EQ(leftOfEdge.r, 0);
        }
    }
}

TEST_F(DrawingTest, ShowAllLeavesBandsInTheClearColour) {
    struct Case {
        const char* name;
        float designW, designH;
        Color4B clear;
        std::vector<Sample> samples;  // on a 100x100 screen
    };
    const Color4B paint{200, 200, 200, 255};
    // The smaller ratio sets the scale: for 50 x 100 on 100 x 100 it is min(2, 1) = 1, so the
    // picture is 50 pixels wide with bands of 25. Samples at 23 and 27, 73 and 77 straddle the two
    // edges.
    const std::vector<Case> cases = {
        {"narrow design: bands left and right",
         50,
         100,
         kBlack,
         {{10, 50, kBlack},
          {23, 50, kBlack},
          {27, 50, paint},
          {50, 50, paint},
          {73, 50, paint},
          {77, 50, kBlack},
          {90, 50, kBlack},
          {50, 1, paint},
          {50, 98, paint}}},
        {"wide design: bands above and below",
         100,
         50,
         kBlack,
         {{50, 10, kBlack}, {50, 27, paint}, {50, 73, paint}, {50, 90, kBlack}, {1, 50, paint}}},
        {"bands take the clear colour", 50, 100, kBlue, {{10, 50, kBlue}, {50, 50, paint}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(100, 100, c.designW, c.designH);
        Runtime::instance().setClearColor(c.clear);
        // Far larger than the design area: drawing stops at its edges.
        auto big = Sprite::createWithTexture(solidTexture(4, 4, paint));
        // 4 units x 100 = 400 units, more than the whole screen, so a band can keep the clear
        // colour only if drawing is clipped.
        big->setScale(100);
        big->setPosition(c.designW / 2, c.designH / 2);
        scene_->addChild(big);
        expectSamples(draw(), c.samples);
    }
}

TEST_F(DrawingTest, AScaledOriginPlacedBoardIsHitWhereItIsDrawn) {
    // A 320 x 440 screen: the board layer at (0, 65) is drawn at 0.8 about the middle of its
    // bottom edge, so its ten 32-unit columns cover x 32 .. 288.
    useScreen(320, 440, 320, 440);
    // The layer's position is its unscaled lower-left corner, and the anchor acts only as the
    // pivot of the scaling: x goes to 160 + (x - 160) x 0.8, so 0 lands on 32 and 320 on 288.
    auto board = Layer::create();
    board->setContentSize({320, 320});
    board->setAnchorPoint({0.5f, 0});
    board->setPosition(0, 65);
    board->setScale(0.8f);
    scene_->addChild(board);
    auto menu = Menu::create();
    board->addChild(menu);
    std::vector<int> pressed;
    for (int column = 0; column < 10; ++column) {
        // Shades run from 20 to 200, so each column differs from its neighbours and from the black
        // outside.
        const auto shade = static_cast<std::uint8_t>(20 + column * 20);
        auto cell = ColorLayer::create({shade, 0, 0, 255}, {32, 32});
        cell->setPosition(column * 32.0f, 0);
        board->addChild(cell, -1);
        // A node without a picture gives the item its 32 x 32 size but draws nothing. The pixels
        // therefore come from the cell, the hits from the item, and the test compares the two.
        auto spot = Node::create();
        spot->setContentSize({32, 32});
        auto item = MenuItemSprite::create(spot, nullptr, nullptr,
                                           [&](MenuItem* m) { pressed.push_back(m->getTag()); });
        // The item is placed by its centre, the cell by its lower-left corner, hence the extra 16
        // in both directions.
        item->setPosition(column * 32 + 16.0f, 16);
        menu->addItem(item, 0, column);
    }
    const Image image = draw();
    for (int column = 0; column < 10; ++column) {
        SCOPED_TRACE(column);
        // Columns are 32 x 0.8 = 25.6 wide after scaling, and the cells' middle is 16 x 0.8 = 12.8
        // above the bottom edge at 65. Column 0 is hit at (44.8, 77.8).
        const Vec2 centre{32 + (column + 0.5f) * 25.6f, 65 + 12.8f};
        const auto shade = static_cast<std::uint8_t>(20 + column * 20);
        EXPECT_TRUE(colorNear(image, static_cast<int>(centre.x), 440 - static_cast<int>(centre.y),
                              {shade, 0, 0, 255}, 0));
        pressed.clear();
        Runtime::instance().deliver({InputEvent::Kind::TouchBegan, 1, {}}, centre);
        Runtime::instance().deliver({InputEvent::Kind::TouchEnded, 1, {}}, centre);
        // Comparing the whole list catches a missed press, a double one and a neighbour's alike.
        EXPECT_EQ(pressed, std::vector<int>{column});
    }
    // Two pixels outside the edges at 32 and 288, at a height the cells do cover, so just the
    // sideways extent is tested.
    EXPECT_TRUE(colorNear(image, 30, 440 - 70, kBlack, 0)) << "left of the board";
    EXPECT_TRUE(colorNear(image, 290, 440 - 70, kBlack, 0)) << "right of the board";
}

TEST_F(DrawingTest, AnEmptySpriteDrawsNothing) {
    auto sprite = Sprite::create();
    // The size gives the sprite an area, so the missing picture is the reason that nothing is
    // drawn, not an empty rectangle.
    sprite->setContentSize({10, 10});
    sprite->setPosition(16, 24);
    scene_->addChild(sprite);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kBlack));
    EXPECT_EQ(drawCalls(), 0);
}

}  // namespace
}  // namespace render_test
