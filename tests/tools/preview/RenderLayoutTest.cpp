// Renders small layouts from a scratch resource root and reads the PNG files back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PreviewOptions.h"
#include "PreviewSession.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

using engine::Color4B;
using engine::Image;

// Colours are written as JSON arrays because fill() pastes them into the layout text unquoted.
const char* const kRed = R"([255, 0, 0, 255])";
const char* const kGreen = R"([0, 255, 0, 255])";

// A layout whose whole root is one colour, or only its left half.
std::string fill(const char* colour, const char* width = "100%") {
    // Both sizes are percentages of the parent, so the same layout fits any design size. With a
    // width of "50%" the right half stays uncovered and shows the black background.
    return std::string(R"({"root": {"kind": "layer", "size": ["100%", "100%"], "children": [
      {"kind": "colorLayer", "color": )") +
           colour + R"(, "size": [")" + width + R"(", "100%"]}]}})";
}

std::optional<Image> readPng(const std::string& path) {
    // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends in text
    // files.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return engine::decodeImage(bytes.str());
}

// Allows a difference of 2 per channel, so 253 matches 255 and 252 does not. Alpha is not
// compared.
bool near(Color4B a, Color4B b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

const Color4B kRedPixel{255, 0, 0, 255};
const Color4B kGreenPixel{0, 255, 0, 255};
const Color4B kBlackPixel{0, 0, 0, 255};

class RenderLayoutTest : public ::testing::Test {
  protected:
    // The echo setting is global, so TearDown switches it on again and drops the records that the
    // test has left.
    void SetUp() override { engine::setLogEcho(false); }
    void TearDown() override {
        engine::clearLogRecords();
        engine::setLogEcho(true);
    }

    preview::PreviewOptions options(const std::string& layout, const std::string& size,
                                    const std::string& pixels = "") {
        // The options go through the real parser, so whatever is not given here gets the program's
        // own defaults. Two frames replace the default of sixty.
        std::vector<std::string> args = {"--layout", layout, "--out",       png,
                                         "--size",   size,   "--resources", root.path().string(),
                                         "--frames", "2"};
        // Left out when empty, so that the default of two pixels per unit applies.
        if (!pixels.empty()) {
            args.push_back("--pixels");
            args.push_back(pixels);
        }
        std::string error;
        auto o = preview::parsePreviewOptions(args, &error);
        EXPECT_TRUE(o) << error;
        return o.value_or(preview::PreviewOptions{});
    }

    testing_support::TempDir root;
    testing_support::TempDir out;
    // Initialised from `out`, which therefore has to be declared before it. The picture goes to a
    // folder of its own, outside the resource root.
    std::string png = out.file("shot.png");
};

TEST_F(RenderLayoutTest, DrawsTheDesignAtTwoPixelsAUnitWithTheHeightFollowingTheScreen) {
    root.write("Half.ccbi", fill(kRed, "50%"));
    struct Case {
        std::string size, pixels;
        int width, height;
    };
    // The last case gives a taller screen than the design. The width fixes the scale at 640 / 320
    // = 2, so the visible height becomes 1136 / 2 = 568 units instead of 480, and the layer has to
    // fill all of it.
    for (const Case& c : {Case{"320x480", "", 640, 960}, Case{"320x639", "", 640, 1278},
                          Case{"320x480", "640x1136", 640, 1136}}) {
        ASSERT_TRUE(preview::renderLayout(options("Half.ccbi", c.size, c.pixels), "en", png));
        auto image = readPng(png);
        ASSERT_TRUE(image) << c.size;
        EXPECT_EQ(image->width, c.width) << c.size << " " << c.pixels;
        EXPECT_EQ(image->height, c.height) << c.size << " " << c.pixels;
        // Fixed width: the layer covers the whole height of every screen, half its width.
        for (int y : {2, c.height / 2, c.height - 3}) {
            EXPECT_TRUE(near(image->pixel(c.width / 4, y), kRedPixel)) << c.size << " row " << y;
            EXPECT_TRUE(near(image->pixel(c.width * 3 / 4, y), kBlackPixel))
                << c.size << " row " << y;
        }
    }
}

TEST_F(RenderLayoutTest, ShowAllLeavesBandsAboveAndBelowATallScreen) {
    root.write("Full.ccbi", fill(kRed));
    auto o = options("Full.ccbi", "320x480", "640x1136");
    // The scale is now the smaller of 640 / 320 = 2 and 1136 / 480, about 2.37. The design covers
    // 960 rows, 88 to 1047, so row 568 lies inside it and rows 40 and 1100 lie in the bands.
    o.showAll = true;
    ASSERT_TRUE(preview::renderLayout(o, "en", png));
    auto image = readPng(png);
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(image->pixel(320, 568), kRedPixel));
    EXPECT_TRUE(near(image->pixel(320, 40), kBlackPixel));    // (1136 - 960) / 2 = 88 rows
    EXPECT_TRUE(near(image->pixel(320, 1100), kBlackPixel));  // of band at either end
}

TEST_F(RenderLayoutTest, FindsTheLayoutThroughTheGamesSearchPathsForTheLanguage) {
    root.write("Screen.ccbi", fill(kRed));
    root.write("share/Localized_zh/Screen.ccbi", fill(kGreen));
    struct Case {
        std::string language;
        Color4B colour;
    };
    // The language comes from the second argument of renderLayout. Dutch has no folder of its own
    // here and must get the layout at the root, just as English does.
    for (const Case& c : {Case{"zh", kGreenPixel}, Case{"en", kRedPixel}, Case{"nl", kRedPixel}}) {
        ASSERT_TRUE(preview::renderLayout(options("Screen.ccbi", "320x480"), c.language, png));
        auto image = readPng(png);
        ASSERT_TRUE(image);
        EXPECT_TRUE(near(image->pixel(320, 480), c.colour)) << c.language;
    }
}

TEST_F(RenderLayoutTest, RunsTheSequenceItIsAskedFor) {
    // "Away" moves the red layer off the screen in 0.1 s; after 10 frames it has gone.
    root.write("Moving.ccbi", R"({"root": {"kind": "layer", "size": ["100%", "100%"], "children": [
      {"kind": "colorLayer", "id": "face", "color": [255, 0, 0, 255], "size": ["100%", "100%"]}]},
      "sequences": [{"name": "Away", "duration": 0.1, "tracks": [
        {"node": "face", "property": "position", "keys": [[0, [0, 0]], [0.1, [400, 0]]]}]}]})");
    auto o = options("Moving.ccbi", "320x480");
    o.frames = 10;
    // The first run names no sequence and must leave the layer in place. This shows that the move
    // seen in the second run comes from "Away", whose 400 units exceed the design width of 320.
    ASSERT_TRUE(preview::renderLayout(o, "en", png));
    EXPECT_TRUE(near(readPng(png)->pixel(320, 480), kRedPixel));
    o.sequence = "Away";
    ASSERT_TRUE(preview::renderLayout(o, "en", png));
    EXPECT_TRUE(near(readPng(png)->pixel(320, 480), kBlackPixel));
}

TEST_F(RenderLayoutTest, FailsOnAMissingLayoutOrSequenceAndWritesNothing) {
    root.write("Full.ccbi", fill(kRed));
    EXPECT_FALSE(preview::renderLayout(options("Missing.ccbi", "320x480"), "en", png));
    // This layout exists, so only the unknown sequence can make the call fail. Both failed calls
    // were given the same path, which lets one check at the end cover them.
    auto o = options("Full.ccbi", "320x480");
    o.sequence = "Nope";
    EXPECT_FALSE(preview::renderLayout(o, "en", png));
    EXPECT_FALSE(std::filesystem::exists(png));
}

// The program itself: one PNG per shipped language, and the quiet flag hides only the lines of
// classes built as their kind.
TEST(LayoutPreviewProgramTest, WritesOnePicturePerLanguageAndSilencesOnlyClassLines) {
    testing_support::TempDir root;
    testing_support::TempDir out;
    // Meant to provoke two kinds of log line: one about the class name and one about an image that
    // is not in the scratch root.
    root.write("Dialog.ccbi", R"({"root": {"kind": "layer", "class": "SomeDialog", "children": [
      {"kind": "sprite", "file": "images/none.png"}]}})");
    const std::string log = out.file("log.txt");
    // Standard output is thrown away and standard error goes to the log file, which is where the
    // messages are looked for below.
    const std::string command = std::string(PREVIEW_TOOL) + " --layout Dialog.ccbi --resources " +
                                root.path().string() + " --frames 1 --quiet-classes" +
                                " --all-languages " + out.file("all") + " > /dev/null 2> " + log;
    // The missing image must not make the program fail: an exit status of 0 is expected.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const std::string& code : preview::shippedLanguages()) {
        EXPECT_TRUE(std::filesystem::exists(out.file("all/Dialog-" + code + ".png"))) << code;
    }
    // A fixed count, so adding or dropping a shipped language means changing it here.
    EXPECT_EQ(preview::shippedLanguages().size(), 15u);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("SomeDialog"), std::string::npos) << text.str();
    // The other half of the rule: --quiet-classes must not hide the line about the missing image.
    EXPECT_NE(text.str().find("images/none.png"), std::string::npos) << text.str();
}

}  // namespace
