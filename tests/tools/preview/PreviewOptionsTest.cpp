/*
 * Checks the preview tool's command line without drawing anything: sizes go straight to parseSize,
 * and whole argument lists go to parsePreviewOptions. Accepted lists are compared field by field,
 * refused ones by the exact wording of their message, so rewording a message means changing it
 * here too. The tests share no state and can run in any order.
 */
#include "PreviewOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using preview::parsePreviewOptions;
using preview::parseSize;
using Args = std::vector<std::string>;

TEST(PreviewOptionsTest, SizesAreTwoPositiveNumbersAroundAnX) {
    struct Case {
        std::string text;
        bool ok;
        int width, height;
    };
    // Each side may be 1 to 8192, so 8193 is refused. The separator is a lower-case x, and the
    // whole text has to match: a second x, a sign or a space at either end is enough to refuse it.
    const std::vector<Case> cases = {
        {"320x480", true, 320, 480}, {"1x1", true, 1, 1},       {"8192x8192", true, 8192, 8192},
        {"320x", false, 0, 0},       {"x480", false, 0, 0},     {"320X480", false, 0, 0},
        {"320x480x2", false, 0, 0},  {"0x480", false, 0, 0},    {"-320x480", false, 0, 0},
        {"8193x480", false, 0, 0},   {" 320x480", false, 0, 0}, {"320x480 ", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No accepted size can give -7, so finding it afterwards shows that the outputs were not
        // written.
        int w = -7, h = -7;
        EXPECT_EQ(parseSize(c.text, &w, &h), c.ok) << "\"" << c.text << "\"";
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        } else {
            EXPECT_EQ(w, -7) << "a refused size leaves the outputs alone: " << c.text;
        }
    }
}

TEST(PreviewOptionsTest, ReadsAFullCommandLine) {
    std::string error;
    // The pixel size is deliberately not twice the design size, which would be 640x1278, so a
    // default that overrode the given value would show. Switches without a value stand next to
    // each other and before options with one, which would expose a switch that swallowed the
    // argument after it.
    auto o = parsePreviewOptions({"--layout",        "PauseLayer.ccbi",
                                  "--lang",          "ar",
                                  "--size",          "320x639",
                                  "--pixels",        "1080x2156",
                                  "--out",           "out.png",
                                  "--frames",        "5",
                                  "--sequence",      "Show",
                                  "--localize",      "--game-classes",
                                  "--quiet-classes", "--show-all",
                                  "--resources",     "/r",
                                  "--backdrop",      "images/bg_game.png"},
                                 &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->layout, "PauseLayer.ccbi");
    EXPECT_EQ(o->language, "ar");
    EXPECT_EQ(o->designWidth, 320);
    EXPECT_EQ(o->designHeight, 639);
    EXPECT_EQ(o->pixelWidth, 1080);
    EXPECT_EQ(o->pixelHeight, 2156);
    EXPECT_EQ(o->out, "out.png");
    EXPECT_EQ(o->frames, 5);
    EXPECT_EQ(o->sequence, "Show");
    EXPECT_TRUE(o->localize && o->gameClasses && o->quietClasses && o->showAll);
    EXPECT_EQ(o->resources, "/r");
    EXPECT_EQ(o->backdrop, "images/bg_game.png");
}

TEST(PreviewOptionsTest, DefaultsDrawTwoPixelsPerUnitForSixtyFramesInEnglish) {
    std::string error;
    // Without --pixels the picture is twice the design: 2 x 320 = 640 and 2 x 426 = 852.
    auto o =
        parsePreviewOptions({"--layout", "A.ccbi", "--size", "320x426", "--out", "a.png"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->language, "en");
    EXPECT_EQ(o->pixelWidth, 640);
    EXPECT_EQ(o->pixelHeight, 852);
    EXPECT_EQ(o->frames, 60);
    // Joined with "or", so a single switch that is on by default fails the check.
    EXPECT_FALSE(o->localize || o->gameClasses || o->quietClasses || o->showAll);
}

TEST(PreviewOptionsTest, RefusesBadCommandLinesWithAReason) {
    struct Case {
        Args args;
        std::string error;
    };
    // Giving no output and giving both get the same message, since exactly one is wanted. "0"
    // tries the lower limit of --frames and "6x" a number with something after it. An empty --lang
    // counts as a bad value, whereas --out at the end of the list has no value at all.
    const std::vector<Case> cases = {
        {{"--out", "a.png"}, "--layout is missing"},
        {{"--layout", "A.ccbi"}, "give either --out FILE.png or --all-languages DIR"},
        {{"--layout", "A.ccbi", "--out", "a.png", "--all-languages", "d"},
         "give either --out FILE.png or --all-languages DIR"},
        {{"--layout", "A.ccbi", "--out"}, "--out needs a value"},
        {{"--layout", "A.ccbi", "--out", "a.png", "--frames", "0"},
         "--frames wants a number of frames of at least 1"},
        {{"--layout", "A.ccbi", "--out", "a.png", "--frames", "6x"},
         "--frames wants a number of frames of at least 1"},
        {{"--layout", "A.ccbi", "--out", "a.png", "--size", "320"},
         "--size wants WxH, such as 320x480"},
        {{"--layout", "A.ccbi", "--out", "a.png", "--pixels", "big"},
         "--pixels wants WxH, such as 640x960"},
        {{"--layout", "A.ccbi", "--out", "a.png", "--lang", ""},
         "--lang wants a language code, such as en"},
        {{"--layout", "A.ccbi", "--out", "a.png", "--colour"}, "unknown option --colour"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from an earlier case cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(parsePreviewOptions(c.args, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(PreviewOptionsTest, HelpNeedsNothingElse) {
    std::string error;
    // --layout and an output are otherwise required, as the refusals above show; asking for help
    // lifts both demands.
    auto o = parsePreviewOptions({"--help"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
}

}  // namespace
