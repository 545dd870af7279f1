// A ball: which types have a picture, what it matches, the wiggle of the selection, and the
// draw of a random type through the scripted arc4random.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Game5/GemSprite.h"
#include "GameHarness.h"
#include "engine/base/System.h"
#include "engine/render/FrameCatalog.h"
#include "engine/scene/Scene.h"

namespace {

// Makes single balls and checks their type, matching, selection and random choice. Creation needs
// the picture sheet, so the fixture loads it before each test. Random draws come from a list that
// script() installs in place of the system's generator, and the count of draws taken shows how
// many a call used. Both the generator and the frame catalog are global, so TearDown puts them
// back for the next test.
class GemSpriteTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(engine::FrameCatalog::instance().addSheet("syms.plist")); }
    void TearDown() override {
        // The installed function captures this fixture, so it has to be gone before the fixture is
        // destroyed.
        engine::sys::reset();
        engine::FrameCatalog::instance().removeAll();
    }
    // Scripts arc4random; returns how many draws were taken so far.
    void script(std::vector<std::uint32_t> draws) {
        draws_ = std::move(draws);
        taken_ = 0;
        // The bounds-checked at() throws when the code draws more often than scripted, so an extra
        // draw fails the test instead of reading past the list.
        engine::sys::install({.arc4random = [this] { return draws_.at(taken_++); }});
    }
    testing_support::GameHarness harness_;
    std::vector<std::uint32_t> draws_;
    std::size_t taken_ = 0;
};

TEST_F(GemSpriteTest, OnlyBallTypesWithAPictureAreMade) {
    for (int type : {0, 1, 2, 3, 4, 11, 12}) {
        engine::RefPtr<GemSprite> gem = GemSprite::create(type);
        ASSERT_NE(gem, nullptr) << type;
        EXPECT_EQ(gem->getType(), type);
        EXPECT_EQ(gem->getGemPoint(), (GemPoint{0, 0}));
        EXPECT_NE(gem->getSpriteFrame(), nullptr);
    }
    // The gaps on both sides of the valid types are probed: below 0, between the colours and the
    // jokers, and above 12.
    for (int type : {-1, 5, 10, 13})
        EXPECT_EQ(GemSprite::create(type), nullptr) << type;
}

TEST_F(GemSpriteTest, JokersMatchEveryColour) {
    for (int colour = 0; colour < kGemColours; ++colour) {
        EXPECT_TRUE(GemSprite::create(11)->canMatch(colour));
        EXPECT_TRUE(GemSprite::create(12)->canMatch(colour));
        EXPECT_EQ(GemSprite::create(2)->canMatch(colour), colour == 2);
    }
}

TEST_F(GemSpriteTest, CellsSitAtTheirCentres) {
    EXPECT_EQ(gemPointToBoardPosition({0, 0}), (engine::Vec2{16, 16}));
    // Cells are 32 units wide and the position is the centre: 9 * 32 + 16 = 304 and 3 * 32 + 16 =
    // 112.
    EXPECT_EQ(gemPointToBoardPosition({9, 3}), (engine::Vec2{304, 112}));
    EXPECT_TRUE(validBoardXY(0, 9));
    EXPECT_FALSE(validBoardXY(10, 0));
    EXPECT_FALSE(validBoardXY(0, -1));
}

TEST_F(GemSpriteTest, SelectionWigglesUntilDeselected) {
    auto scene = engine::Scene::create();
    // The wiggle is an action and advances with the running scene, so the ball is added to one
    // before time is stepped.
    engine::Runtime::instance().runWithScene(scene);
    harness_.stepFrames(1);
    engine::RefPtr<GemSprite> gem = GemSprite::create(1);
    scene->addChild(gem);
    auto* plain = gem->getSpriteFrame().get();

    gem->selected(true);
    EXPECT_TRUE(gem->isSelected());
    ASSERT_NE(gem->getActionByTag(GemSprite::kWiggleTag), nullptr);
    EXPECT_NE(gem->getSpriteFrame().get(), plain);  // the brighter selected picture
    harness_.stepSeconds(0.2);
    EXPECT_NEAR(gem->getRotation(), 20, 0.01);
    // The swing goes from 20 to -20 degrees in 0.4 seconds, twice the 0.2 seconds of the first
    // half swing from upright.
    harness_.stepSeconds(0.4);
    EXPECT_NEAR(gem->getRotation(), -20, 0.01);
    gem->selected(true);  // no change: the wiggle goes on where it was
    EXPECT_NEAR(gem->getRotation(), -20, 0.01);
    EXPECT_EQ(gem->getNumberOfRunningActions(), 1u);

    gem->selected(false);
    EXPECT_FALSE(gem->isSelected());
    EXPECT_EQ(gem->getActionByTag(GemSprite::kWiggleTag), nullptr);
    EXPECT_EQ(gem->getRotation(), 0);
    EXPECT_EQ(gem->getSpriteFrame()->texture(), plain->texture());
    // Further time must not turn the ball, which would happen if a wiggle action had survived the
    // deselection.
    harness_.stepSeconds(0.3);
    EXPECT_EQ(gem->getRotation(), 0);
}

TEST_F(GemSpriteTest, JokersKeepTheirPictureWhenSelected) {
    engine::RefPtr<GemSprite> gem = GemSprite::create(12);
    auto* plain = gem->getSpriteFrame().get();
    gem->selected(true);
    EXPECT_EQ(gem->getSpriteFrame().get(), plain);
}

TEST_F(GemSpriteTest, RandomTypeSplitsNinetySixThreeOne) {
    struct Case {
        std::vector<std::uint32_t> draws;
        int type;
    };
    // The first draw is taken modulo 100: 99 gives type 12, 96 to 98 give 11, and anything lower
    // asks for a second draw modulo 5. So {95, 7} gives 7 % 5 = 2, and 4294967295 leaves 95 and
    // falls among the colours as well.
    const Case cases[] = {
        {{99}, 12},   {{199}, 12}, {{96}, 11},    {{98}, 11},
        {{95, 7}, 2}, {{0, 4}, 4}, {{100, 5}, 0}, {{4294967295u, 3}, 3},
    };
    for (const auto& c : cases) {
        script(c.draws);
        EXPECT_EQ(GemSprite::randomType(), c.type) << c.draws[0];
        EXPECT_EQ(taken_, c.draws.size());  // a second draw only for a colour
    }
}

}  // namespace
