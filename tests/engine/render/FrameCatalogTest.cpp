// Sheets with includes, and sprites showing their frames.
#include "SheetFiles.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

// Writes small property-list sheets and pictures into a temporary folder, adds them to the shared
// catalog by file name, and checks which frames result, which log lines appear and what a sprite
// then draws. SetUp makes that folder the resource root and puts two pictures there, so a test
// only has to write the sheets it needs before its first addSheet call. Tests that draw go on to
// put a sprite in the fixture's scene and sample pixels of the rendered image.
class FrameCatalogTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Resources::instance().setRoots({root_.path().string()});
        // tiles.png: red left half, blue right half (4x2 pixels).
        root_.write("tiles.png", "");
        Image tiles;
        tiles.width = 4;
        tiles.height = 2;
        for (int i = 0; i < 8; ++i) {
            // The column is i % 4, so indices 0, 1, 4 and 5 are red and 2, 3, 6 and 7 are blue:
            // each half is a 2x2 block that a frame can cut out.
            Color4B c = i % 4 < 2 ? kRed : kBlue;
            tiles.rgba.insert(tiles.rgba.end(), {c.r, c.g, c.b, c.a});
        }
        // A fatal failure here makes gtest skip the test body, so no test runs without its
        // picture.
        ASSERT_TRUE(savePng(tiles, root_.file("tiles.png")));
        writePng(root_, "words.png", 2, 2, kGreen);
    }
    FrameCatalog& cache() { return FrameCatalog::instance(); }
    testing_support::TempDir root_;
};

TEST_F(FrameCatalogTest, IncludedFramesResolveAndTheIncludingSheetWins) {
    // Both sheets define "shared" with different pictures and sizes, so the checks below can tell
    // which definition was kept.
    root_.write(
        "tiles.plist",
        sheetXml("tiles.png", {{"red", 0, 0, 2, 2}, {"blue", 2, 0, 2, 2}, {"shared", 0, 0, 2, 2}},
                 {"words.plist"}));
    root_.write("words.plist",
                sheetXml("words.png", {{"word", 0, 0, 2, 2}, {"shared", 0, 0, 1, 1}}));
    ASSERT_TRUE(cache().addSheet("tiles.plist"));
    // Red, blue, word and a single "shared": the name defined twice counts once.
    EXPECT_EQ(cache().frameCount(), 4u);
    ASSERT_TRUE(cache().hasFrame("word"));
    EXPECT_EQ(cache().frame("word")->texture()->pixels()[1], 255);  // green
    EXPECT_EQ(cache().frame("shared")->texture(), cache().frame("red")->texture());
    // The including sheet's rectangle is 2x2, where the included sheet's is 1x1.
    EXPECT_EQ(cache().frame("shared")->pixelRect(), Rect(0, 0, 2, 2));
    EXPECT_EQ(cache().frame("blue")->pixelRect(), Rect(2, 0, 2, 2));
}

TEST_F(FrameCatalogTest, ALanguageFolderSheetUsesThePictureBesideIt) {
    // The root holds a green words.png too: the one next to the sheet must win.
    root_.write("tiles.plist", sheetXml("tiles.png", {{"red", 0, 0, 2, 2}}, {"words.plist"}));
    root_.write("share/Localized_fr/words.plist", sheetXml("words.png", {{"word", 0, 0, 2, 2}}));
    writePng(root_, "share/Localized_fr/words.png", 2, 2, kWhite);
    // The language folder is searched first; the empty entry stands for the root itself, where
    // tiles.plist is still found.
    Resources::instance().setSearchPaths({"share/Localized_fr", ""});
    ASSERT_TRUE(cache().addSheet("tiles.plist"));
    ASSERT_TRUE(cache().hasFrame("word"));
    EXPECT_EQ(cache().frame("word")->texture()->pixels()[0], 255);  // white, not green
    EXPECT_EQ(cache().frame("word")->texture()->pixels()[2], 255);
}

// In the third case the loop runs between b and c and never returns to a, yet a must be refused as
// well, and its own valid frame must not stay behind.
TEST_F(FrameCatalogTest, IncludeCyclesAreRefusedWhole) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::vector<std::string>>> sheets;  // file, includes
    };
    const std::vector<Case> cases = {
        {"a sheet that includes itself", {{"a.plist", {"a.plist"}}}},
        {"two sheets that include each other",
         {{"a.plist", {"b.plist"}}, {"b.plist", {"a.plist"}}}},
        {"a longer loop",
         {{"a.plist", {"b.plist"}}, {"b.plist", {"c.plist"}}, {"c.plist", {"b.plist"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same file names, so the catalog and the log are emptied to keep one
        // case's outcome from counting in the next.
        cache().removeAll();
        clearLogRecords();
        for (const auto& [file, includes] : c.sheets) {
            root_.write(file, sheetXml("tiles.png", {{"frame-of-" + file, 0, 0, 1, 1}}, includes));
        }
        EXPECT_FALSE(cache().addSheet("a.plist"));
        EXPECT_EQ(cache().frameCount(), 0u);
        EXPECT_EQ(logLinesMentioning("cycle"), 1);
    }
}

// Top reaches base along two branches, through left and through right. Only a sheet met again
// while its own includes are still being followed is a cycle.
TEST_F(FrameCatalogTest, ASheetIncludedTwiceIsNoCycle) {
    root_.write("top.plist",
                sheetXml("tiles.png", {{"top", 0, 0, 1, 1}}, {"left.plist", "right.plist"}));
    root_.write("left.plist", sheetXml("tiles.png", {{"left", 0, 0, 1, 1}}, {"base.plist"}));
    root_.write("right.plist", sheetXml("tiles.png", {{"right", 0, 0, 1, 1}}, {"base.plist"}));
    root_.write("base.plist", sheetXml("tiles.png", {{"base", 0, 0, 1, 1}}));
    EXPECT_TRUE(cache().addSheet("top.plist"));
    // One frame from each of the four sheets; base's frame is not counted twice.
    EXPECT_EQ(cache().frameCount(), 4u);
    // Added before: nothing to do, still true.
    EXPECT_TRUE(cache().addSheet("base.plist"));
}

// Some cases hold a valid "fine" frame beside the fault, which shows that one bad frame or include
// keeps the whole sheet out.
TEST_F(FrameCatalogTest, BadSheetsAddNothingAndSayWhy) {
    const std::string ok = sheetXml("tiles.png", {{"fine", 0, 0, 2, 2}});
    struct Case {
        bool written;  // false: no such file
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {false, "", "no such file"},
        {true, "hello, not xml", "not a property list"},
        {true, "<plist><array/></plist>", "root is not a dict"},
        {true, "<plist><dict><key>frames</key><dict/></dict></plist>", "\"texture\""},
        {true, sheetXml("nowhere.png", {{"f", 0, 0, 1, 1}}), "cannot be loaded"},
        {true, "<plist><dict><key>texture</key><string>tiles.png</string></dict></plist>",
         "\"frames\""},
        {true, sheetXml("tiles.png", {{"fine", 0, 0, 2, 2}, {"off", 3, 0, 2, 2}}), "outside"},
        {true, sheetXml("tiles.png", {{"flat", 0, 0, 2, 0}}), "empty"},
        {true,
         "<plist><dict><key>texture</key><string>tiles.png</string><key>frames</key><dict>"
         "<key>f</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
         "<key>w</key><integer>1</integer></dict></dict></dict></plist>",
         "needs numbers"},
        {true,
         "<plist><dict><key>texture</key><string>tiles.png</string><key>frames</key><dict/>"
         "<key>includes</key><string>x.plist</string></dict></plist>",
         "\"includes\""},
        {true, sheetXml("tiles.png", {{"fine", 0, 0, 2, 2}}, {"lost.plist"}), "lost.plist"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A name of its own for each case lets the log be filtered by file, as the records are not
        // cleared between cases. The ".plist" ending keeps bad1.plist from matching inside
        // bad10.plist.
        const std::string file = "bad" + std::to_string(n++) + ".plist";
        SCOPED_TRACE(file + ": " + c.reason);
        if (c.written)
            root_.write(file, c.text);
        EXPECT_FALSE(cache().addSheet(file));
        // The second attempt must fail too, but without another log line: the count below expects
        // exactly one for both.
        EXPECT_FALSE(cache().addSheet(file));
        EXPECT_EQ(cache().frameCount(), 0u);
        int lines = 0;
        for (const LogRecord& r : logRecords()) {
            if (r.text.find(file) == std::string::npos)
                continue;
            ++lines;
            EXPECT_NE(r.text.find(c.reason), std::string::npos) << r.text;
        }
        EXPECT_EQ(lines, 1);
    }
    // The same frame that was refused in bad company is accepted alone, so the earlier failures
    // leave nothing that blocks a good sheet.
    root_.write("good.plist", ok);
    EXPECT_TRUE(cache().addSheet("good.plist"));
}

TEST_F(FrameCatalogTest, AFrameSizeInUnitsIsItsPixelsOverTheContentScale) {
    Runtime::instance().setContentScaleFactor(2);
    root_.write("tiles.plist", sheetXml("tiles.png", {{"wide", 0, 0, 4, 2}}));
    ASSERT_TRUE(cache().addSheet("tiles.plist"));
    // 4x2 pixels at a content scale of 2 give 2x1 units, and the sprite made from the frame takes
    // the same size.
    EXPECT_EQ(cache().frame("wide")->contentSize(2), Size(2, 1));
    EXPECT_EQ(Sprite::createWithFrameName("wide")->getContentSize(), Size(2, 1));
}

TEST_F(FrameCatalogTest, ASpriteShowsItsFrameAndChangesPicture) {
    root_.write(
        "tiles.plist",
        sheetXml("tiles.png", {{"red", 0, 0, 2, 2}, {"blue", 2, 0, 2, 2}, {"all", 0, 0, 4, 2}}));
    ASSERT_TRUE(cache().addSheet("tiles.plist"));
    auto sprite = Sprite::createWithFrameName("blue");
    sprite->setPosition(16, 24);
    sprite->setScale(4);  // 8x8 units
    scene_->addChild(sprite);
    // The sprite's centre at (16, 24) units lies at pixel (32, 48), two pixels to a unit, so this
    // samples its middle.
    EXPECT_TRUE(colorNear(draw(), 32, 48, kBlue));

    sprite->setSpriteFrame("red");
    EXPECT_TRUE(colorNear(draw(), 32, 48, kRed));
    EXPECT_TRUE(sprite->isFrameDisplayed(cache().frame("red").get()));

    // Passing the frame itself instead of its name; the content size follows the new frame from
    // 2x2 to 4x2 while the scale stays 4.
    sprite->setSpriteFrame(cache().frame("all"));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    Image image = draw();  // 16x8 units: pixels 16..48 across, 40..56 down
    // The picture's halves meet at pixel 32, so 20 falls in the red half and 44 in the blue one.
    EXPECT_TRUE(colorNear(image, 20, 48, kRed));
    EXPECT_TRUE(colorNear(image, 44, 48, kBlue));
}

// The name is asked for three times, twice on creation and once on a change, and still gives one
// log line. Creation returns a usable sprite even though the frame is missing.
TEST_F(FrameCatalogTest, AMissingFrameIsLoggedOnceAndShowsNothing) {
    auto sprite = Sprite::createWithFrameName("syms/none.png");
    Sprite::createWithFrameName("syms/none.png");
    sprite->setSpriteFrame("syms/none.png");
    EXPECT_EQ(logLinesMentioning("syms/none.png"), 1);
    // With a size of 8x8 units the sprite covers the sampled pixel, so black there means nothing
    // was drawn and not that the sprite had no area.
    sprite->setContentSize({8, 8});
    sprite->setPosition(16, 24);
    scene_->addChild(sprite);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kBlack));
    EXPECT_EQ(drawCalls(), 0);
}

TEST_F(FrameCatalogTest, RemoveAllForgetsFramesAndSheets) {
    root_.write("tiles.plist", sheetXml("tiles.png", {{"red", 0, 0, 2, 2}}));
    ASSERT_TRUE(cache().addSheet("tiles.plist"));
    cache().removeAll();
    EXPECT_FALSE(cache().hasFrame("red"));
    // The same file name now holds another frame. A sheet still remembered as added would not be
    // read again, and "blue" would be missing.
    root_.write("tiles.plist", sheetXml("tiles.png", {{"blue", 2, 0, 2, 2}}));
    ASSERT_TRUE(cache().addSheet("tiles.plist"));
    EXPECT_TRUE(cache().hasFrame("blue"));
    EXPECT_FALSE(cache().hasFrame("red"));
}

}  // namespace
}  // namespace render_test
