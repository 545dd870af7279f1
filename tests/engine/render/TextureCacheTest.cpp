// Loading pictures through the resource search paths.
#include "SheetFiles.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

// Each test gets a temporary folder of its own as the sole resource root, so a name such as
// "pics/a.png" resolves below that folder. The folder is a member, so it exists before SetUp asks
// for its path.
class TextureCacheTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Resources::instance().setRoots({root_.path().string()});
    }
    testing_support::TempDir root_;
};

TEST_F(TextureCacheTest, LoadsRgbaPixelsAndSharesOneTexturePerFile) {
    writePng(root_, "pics/a.png", 3, 2, {10, 20, 30, 40});
    RefPtr<Texture> a = TextureCache::instance().load("pics/a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixelWidth(), 3);
    EXPECT_EQ(a->pixelHeight(), 2);
    // Four bytes a pixel: 3 x 2 x 4 = 24.
    ASSERT_EQ(a->pixels().size(), 24u);
    EXPECT_EQ(std::vector<std::uint8_t>(a->pixels().begin(), a->pixels().begin() + 4),
              (std::vector<std::uint8_t>{10, 20, 30, 40}));
    // The second load must give back the first texture itself, and the size of 1 shows that no
    // second entry was made for the file.
    EXPECT_EQ(TextureCache::instance().load("pics/a.png"), a);
    EXPECT_EQ(TextureCache::instance().size(), 1u);
}

TEST_F(TextureCacheTest, TheSearchPathsInForceChooseTheFile) {
    writePng(root_, "en/flag.png", 1, 1, kRed);
    writePng(root_, "fr/flag.png", 1, 1, kBlue);
    // Both folders hold a flag.png, and the first path listed wins, so "fr" gives the blue one.
    // The next load asks for the same name under other paths; a cache keyed by the bare name would
    // wrongly return the blue picture again.
    Resources::instance().setSearchPaths({"fr", "en"});
    RefPtr<Texture> fr = TextureCache::instance().load("flag.png");
    Resources::instance().setSearchPaths({"en"});
    RefPtr<Texture> en = TextureCache::instance().load("flag.png");
    ASSERT_TRUE(fr && en);
    EXPECT_EQ(fr->pixels()[2], 255);  // blue
    EXPECT_EQ(en->pixels()[0], 255);  // red
}

TEST_F(TextureCacheTest, MissingOrDamagedPicturesGiveNullAndOneLogLine) {
    root_.write("garbage.png", "this is not a picture");
    root_.write("empty.png", "");
    writePng(root_, "cut.png", 8, 8, kRed);
    // The picture is written whole, read back, and then replaced by its first half, so the file
    // starts as a real PNG and ends too early.
    std::string whole = *Resources::readFileAtPath(root_.file("cut.png"));
    root_.write("cut.png", whole.substr(0, whole.size() / 2));
    for (const char* name : {"missing.png", "garbage.png", "empty.png", "cut.png", "../up.png"}) {
        SCOPED_TRACE(name);
        // Each name is asked for twice but may be logged once, so a picture missing in every frame
        // does not flood the log. "../up.png" climbs out of the root and must fail like the
        // others.
        EXPECT_FALSE(TextureCache::instance().load(name));
        EXPECT_FALSE(TextureCache::instance().load(name));
        EXPECT_EQ(logLinesMentioning(name), 1);
    }
}

// The declared picture would need 20000 x 20000 x 4 = 1.6 billion bytes. The length is passed to
// the string because the data holds zero bytes, at the first of which a plain C string would end.
TEST_F(TextureCacheTest, AFewBytesClaimingAHugePictureAreRefusedBeforeItsMemoryIsTaken) {
    // 69 bytes: a 20000 x 20000 RGBA header and 100 bytes of image data.
    const std::string tiny(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x4e\x20"
        "\x00\x00\x4e\x20\x08\x06\x00\x00\x00\xe3\x70\x46\x39\x00\x00\x00\x0c\x49\x44\x41"
        "\x54\x78\xda\x63\x60\xa0\x3d\x00\x00\x00\x64\x00\x01\xb8\x99\xef\x99\x00\x00\x00"
        "\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        69);
    std::string why;
    EXPECT_FALSE(decodeImage(tiny, &why));
    EXPECT_EQ(why, "the file is too short for the picture it declares");
}

TEST_F(TextureCacheTest, PicturesOtherThanPngGoThroughSdlImage) {
    // A 2 x 1 BMP: red, then green.
    const std::string bmp(
        "\x42\x4d\x3e\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x02\x00"
        "\x00\x00\x01\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x08\x00\x00\x00\x13\x0b"
        "\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\x00\xff\x00"
        "\x00\x00",
        62);
    const auto image = decodeImage(bmp);
    ASSERT_TRUE(image);
    // With red and blue swapped in decoding, the first pixel would come out blue; with the pixels
    // in the wrong order, green would come first.
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->pixel(0, 0), kRed);
    EXPECT_EQ(image->pixel(1, 0), kGreen);
}

TEST_F(TextureCacheTest, AnAddedTextureIsWhatLoadReturns) {
    auto made = solidTexture(2, 2, kGreen);
    TextureCache::instance().add("made-in-code", made);
    // No file has this name, so load has to look among the cached entries under the name as given.
    // After the removal the test still holds the texture, so it is the entry that is gone, not
    // merely the object.
    EXPECT_EQ(TextureCache::instance().load("made-in-code"), made);
    TextureCache::instance().remove("made-in-code");
    EXPECT_FALSE(TextureCache::instance().find("made-in-code"));
}

TEST_F(TextureCacheTest, PicturesOnlyTheOldSceneShowedGoWhenTheNextOneRuns) {
    writePng(root_, "old.png", 2, 2, kRed);
    writePng(root_, "both.png", 2, 2, kBlue);
    auto made = solidTexture(2, 2, kGreen);
    TextureCache::instance().add("made-in-code", made);
    // Drops the test's own reference, so that the cache is what keeps the texture alive through
    // the change of scene.
    made = nullptr;
    scene_->addChild(Sprite::create("old.png"));
    scene_->addChild(Sprite::create("both.png"));
    draw();
    auto next = Scene::create();
    auto kept = Sprite::create("both.png");
    kept->setPosition(16, 24);
    next->addChild(kept);
    Runtime::instance().replaceScene(next);
    // The fixture's reference would keep the old scene, its sprites and so their textures in use.
    scene_ = nullptr;
    const Image shown = draw();

    // Textures read from files are found under their full path, the one added in code under its
    // plain name.
    EXPECT_FALSE(TextureCache::instance().find(Resources::instance().fullPathFor("old.png")));
    EXPECT_TRUE(TextureCache::instance().find(Resources::instance().fullPathFor("both.png")));
    EXPECT_TRUE(TextureCache::instance().find("made-in-code")) << "not read from a file";
    // Design point (16, 24) is pixel (32, 48), at two pixels to a unit.
    EXPECT_TRUE(colorNear(shown, 32, 48, kBlue));
    // Asked for again, the picture is read again.
    RefPtr<Texture> again = TextureCache::instance().load("old.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels()[0], 255);
}

TEST_F(TextureCacheTest, SpriteFromAFileTakesItsSizeInDesignUnits) {
    Runtime::instance().setContentScaleFactor(2);
    writePng(root_, "box.png", 8, 4, kGreen);
    auto sprite = Sprite::create("box.png");
    // 8 x 4 pixels at a content scale of 2 make 4 x 2 design units.
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(16, 24);
    scene_->addChild(sprite);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kGreen));
}

TEST_F(TextureCacheTest, SpriteFromAMissingFileExistsAndDrawsNothing) {
    auto sprite = Sprite::create("nowhere.png");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->getTexture());
    Sprite::create("nowhere.png");
    EXPECT_EQ(logLinesMentioning("nowhere.png"), 1);
    sprite->setPosition(16, 24);
    scene_->addChild(sprite);
    EXPECT_TRUE(colorNear(draw(), 32, 48, kBlack));
    // A black pixel alone could also come from a black quad; the count shows that nothing was
    // submitted.
    EXPECT_EQ(drawCalls(), 0);
}

}  // namespace
}  // namespace render_test

TEST(TextureTest, OpaqueOnlyWhenEveryPixelsAlphaIs255) {
    struct Case {
        const char* what;
        int width;
        int translucentAt;  // -1: none
        bool opaque;
    };
    for (const Case& c :
         {Case{"one opaque pixel", 1, -1, true}, Case{"five opaque pixels", 5, -1, true},
          Case{"the second of a pair", 4, 1, false}, Case{"the last of an odd row", 5, 4, false},
          Case{"the first", 5, 0, false}}) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(c.width) * 4, 255);
        // Alpha is the fourth byte of a pixel: for pixel 4 that is byte 4 x 4 + 3 = 19. The value
        // 254 is the nearest one to opaque, and in a row of five the last pixel has no partner if
        // pixels are tested in pairs.
        if (c.translucentAt >= 0)
            px[static_cast<std::size_t>(c.translucentAt) * 4 + 3] = 254;
        EXPECT_EQ(engine::Texture::createFromRGBA(c.width, 1, px)->isOpaque(), c.opaque) << c.what;
    }
    // No pixel here has an alpha below 255, yet the answer must be false, so the empty case needs
    // its own rule.
    EXPECT_FALSE(engine::Texture::createFromRGBA(0, 0, {})->isOpaque()) << "an empty texture";
}
