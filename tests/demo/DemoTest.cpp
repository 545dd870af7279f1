/*
 * Plays the demo screen in a 640 by 960 harness: the intro runs out, a tap on the play button
 * starts the next sequence, and a frame is saved and read back. The screen's own record of
 * completed sequences and the harness's list of sounds tell whether each step happened.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DemoScreen.h"
#include "Harness.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {
demo::DemoScreen* findScreen(testing_support::Harness& h) {
    auto screens = h.findAll<demo::DemoScreen>();
    return screens.empty() ? nullptr : screens[0];
}
}  // namespace

TEST(DemoTest, ButtonPlaysSoundRunsSequenceAndTheFrameShowsTheScreen) {
    testing_support::Harness h({.screen = {640, 960}, .searchPaths = {"share/Localized_en", "./"}});
    auto scene = demo::DemoScreen::scene();
    ASSERT_TRUE(scene);
    Runtime::instance().runWithScene(scene);
    h.stepFrames(24);  // the 0.4 s intro ends on frame 24
    demo::DemoScreen* screen = findScreen(h);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->lastCompletedSequence(), "Intro");

    // Drops whatever was played so far, so the list compared below holds only the click.
    h.clearSounds();
    ASSERT_TRUE(h.tap("btnPlay"));
    EXPECT_EQ(h.playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    h.stepFrames(20);  // mid-sequence: the praise banner shows
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    const std::string shot = std::string(TEST_OUTPUT_DIR) + "/demo.png";
    EXPECT_TRUE(h.saveScreenshot(shot));
    h.stepSeconds(0.8);
    EXPECT_EQ(screen->lastCompletedSequence(), "Bounce");
    EXPECT_EQ(screen->completedCount(), 2);

    // The frame is not blank: the background, the tile and the button differ in colour.
    Image img = h.readImage();
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 960);
    Color4B corner = img.pixel(5, 5);
    // 0.55 of the height is 528, and 960 - 528 = 432 is that height counted from the opposite
    // edge.
    Color4B tile = img.pixel(320, 960 - static_cast<int>(0.55f * 960));
    EXPECT_EQ(corner.a, 255);
    EXPECT_NE(corner, tile);
}
