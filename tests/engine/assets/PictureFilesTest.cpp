// Guards the committed pictures (made by tools/make-pictures): the sheets the scenes load give
// every frame in every language at the sizes the layouts are drawn for, each language shows its
// own words, and the screen pictures and particle effects load.

#include <gtest/gtest.h>

#include "TextFileGrammar.h"
#include "engine/base/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ParticleSystem.h"

using namespace asset_checks;
using namespace engine;

namespace {

// Looked up with only syms.plist added, and each must measure exactly 64 x 64 pixels (32 units at
// 2 pixels per unit).
const char* const kTileFrames[] = {
    "syms/0.png",  "syms/1.png",  "syms/2.png",  "syms/3.png",  "syms/4.png",  "syms/0s.png",
    "syms/1s.png", "syms/2s.png", "syms/3s.png", "syms/4s.png", "syms/11.png", "syms/12.png",
};
// Words the classic scene finds through syms.plist, and the result banners of text.plist.
const char* const kPraiseFrames[] = {"text/Good.png", "text/Amazing.png", "text/Unbelievable.png",
                                     "text/Record-breaking.png"};
// The record banner is also in the praise list, so both sheet tests check it.
const char* const kResultFrames[] = {"text/Level-completed.png", "text/Record-breaking.png",
                                     "text/game-over.png"};
// Frame and texture sizes are compared in pixels, so each size in design units is multiplied by
// this first.
constexpr float kPixelsPerUnit = 2;
constexpr float kBannerMostWidth = 260, kBannerMostHeight = 70;  // design units

// Frames and textures are cached by names that are the same in every language, so both caches are
// emptied; otherwise a lookup could return the previous language's picture. The log is cleared
// last, which drops whatever was recorded up to then.
void resetResources() {
    FrameCatalog::instance().removeAll();
    TextureCache::instance().removeAll();
    Resources::instance().reset();
    Resources::instance().setRoots({resourcesDir().string()});
    clearLogRecords();
}

// The language's folder is searched before the root itself. Sheets added earlier are gone after
// this call, so the caller has to add them again before it looks up a frame.
void useLanguage(const std::string& code) {
    resetResources();
    Resources::instance().setSearchPaths({"share/Localized_" + code, ""});
}

// The RGBA bytes of a frame, row by row.
std::vector<std::uint8_t> framePixels(const SpriteFrame& frame) {
    const Texture& t = *frame.texture();
    const Rect& r = frame.pixelRect();
    std::vector<std::uint8_t> out;
    for (int y = static_cast<int>(r.origin.y); y < static_cast<int>(r.origin.y + r.size.height);
         ++y) {
        // Four bytes per pixel, rows stored one after another: in a texture 256 pixels wide, a
        // frame at x 10, y 2 starts at byte (2 * 256 + 10) * 4 = 2088.
        const std::uint8_t* row = t.pixels().data() + (y * t.pixelWidth() + int(r.origin.x)) * 4;
        out.insert(out.end(), row, row + int(r.size.width) * 4);
    }
    return out;
}

// Each test runs once per language with empty caches. No sheet is loaded by the fixture, so every
// test adds the ones it needs.
class LanguagePicturesTest : public ::testing::TestWithParam<Language> {
  protected:
    void SetUp() override {
        setLogEcho(false);
        useLanguage(GetParam().code);
    }
    void TearDown() override {
        resetResources();
        setLogEcho(true);
    }
    FrameCatalog& cache() { return FrameCatalog::instance(); }

    // Checks one banner against the limit of 520 x 140 pixels, then against its English
    // counterpart. The sheet that holds it must already be added. A failed ASSERT leaves only this
    // helper, so the calling loop goes on with the next name.
    void expectBanner(const std::string& name) {
        RefPtr<SpriteFrame> frame = cache().frame(name);
        ASSERT_TRUE(frame) << name;
        EXPECT_LE(frame->pixelRect().size.width, kBannerMostWidth * kPixelsPerUnit) << name;
        EXPECT_LE(frame->pixelRect().size.height, kBannerMostHeight * kPixelsPerUnit) << name;
        const std::string& code = GetParam().code;
        if (code == "en")
            return;
        // the same banner in English, to show that this language has words of its own
        std::vector<std::uint8_t> here = framePixels(*frame);
        // The pixels in `here` are a copy, so they outlast this switch, which empties both caches.
        useLanguage("en");
        ASSERT_TRUE(cache().addSheet("syms.plist") && cache().addSheet("text.plist"));
        // Vectors differ when their lengths or any byte differ, so a banner of another size passes
        // too. This shows that the picture is not the English one, not that its words are right.
        EXPECT_NE(here, framePixels(*cache().frame(name))) << name << " is the English picture";
        // The caller's loop looks up its next banner in the tested language, so the language and
        // both sheets are put back.
        useLanguage(code);
        ASSERT_TRUE(cache().addSheet("syms.plist") && cache().addSheet("text.plist"));
    }
};

TEST_P(LanguagePicturesTest, ClassicSheetHoldsTilesToastAndPraise) {
    ASSERT_TRUE(cache().addSheet("syms.plist"));
    for (const char* name : kTileFrames) {
        RefPtr<SpriteFrame> frame = cache().frame(name);
        ASSERT_TRUE(frame) << name;
        EXPECT_EQ(frame->pixelRect().size, Size(32 * kPixelsPerUnit, 32 * kPixelsPerUnit)) << name;
    }
    // Asked before text.plist is added, so the toast background has to come with syms.plist.
    ASSERT_TRUE(cache().hasFrame("images/bg_toast.png"));
    ASSERT_TRUE(cache().addSheet("text.plist"));
    for (const char* name : kPraiseFrames)
        expectBanner(name);
    // gtest evaluates the streamed message only when the check fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(logRecords().empty()) << logRecords().front().text;
}

TEST_P(LanguagePicturesTest, ResultSheetHoldsItsBanners) {
    ASSERT_TRUE(cache().addSheet("text.plist"));
    ASSERT_TRUE(cache().addSheet("syms.plist"));
    for (const char* name : kResultFrames)
        expectBanner(name);
}

TEST_P(LanguagePicturesTest, HelpPageIsTheLanguagesOwn) {
    const std::string path = Resources::instance().fullPathFor("help.png");
    // A help page found through the fallback to the root would lack this folder in its path. The
    // closing slash keeps a code from matching a longer one that begins with it.
    EXPECT_NE(path.find("Localized_" + GetParam().code + "/"), std::string::npos) << path;
    RefPtr<Texture> page = TextureCache::instance().load("help.png");
    ASSERT_TRUE(page);
    // 280 x 360 units drawn at twice the content scale: dense screens scale it down, never up.
    EXPECT_EQ(page->pixelWidth(), 280 * 2 * kPixelsPerUnit);
    // In pixels the page is 280 * 2 * 2 = 1120 wide and 360 * 2 * 2 = 1440 high.
    EXPECT_EQ(page->pixelHeight(), 360 * 2 * kPixelsPerUnit);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguagePicturesTest, ::testing::ValuesIn(languages()),
                         [](const testing::TestParamInfo<Language>& info) {
                             // The code becomes part of the test's name, where gtest accepts only
                             // letters, digits and underscores, and no two may be the same.
                             return info.param.code;
                         });

// Sets the root but asks for no language folder, unlike the fixture above.
class ScreenPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        resetResources();
    }
    void TearDown() override {
        resetResources();
        setLogEcho(true);
    }
};

// Sizes must match exactly: the 24 x 18 pointer has to be 48 x 36 pixels. A pressed picture is
// listed at the size of its normal one. A picture that fails to load ends the test, while a wrong
// size is reported and the loop goes on.
TEST_F(ScreenPicturesTest, EveryPictureHasItsSizeInUnits) {
    struct Case {
        const char* name;
        int width, height;  // design units
    };
    const Case cases[] = {
        {"images/bg_menu.png", 320, 640},      {"images/bg_game.png", 320, 640},
        {"images/grid.png", 320, 320},         {"images/panel_small.png", 300, 200},
        {"images/panel_large.png", 300, 380},  {"images/panel_help.png", 300, 380},
        {"images/button_green.png", 140, 44},  {"images/button_green_pressed.png", 140, 44},
        {"images/button_blue.png", 140, 44},   {"images/button_blue_pressed.png", 140, 44},
        {"images/button_orange.png", 140, 44}, {"images/button_orange_pressed.png", 140, 44},
        {"images/button_grey.png", 140, 44},   {"images/button_grey_pressed.png", 140, 44},
        {"images/button_pause.png", 44, 44},   {"images/button_pause_pressed.png", 44, 44},
        {"images/prop_bomb.png", 48, 48},      {"images/prop_bomb_pressed.png", 48, 48},
        {"images/prop_color.png", 48, 48},     {"images/prop_color_pressed.png", 48, 48},
        {"images/prop_refresh.png", 48, 48},   {"images/prop_refresh_pressed.png", 48, 48},
        {"images/coin.png", 24, 24},           {"images/pointer.png", 24, 18},
    };
    for (const Case& c : cases) {
        RefPtr<Texture> t = TextureCache::instance().load(c.name);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->pixelWidth(), c.width * kPixelsPerUnit) << c.name;
        EXPECT_EQ(t->pixelHeight(), c.height * kPixelsPerUnit) << c.name;
    }
}

// The two effects are opposites: the bomb is short and removes itself, the stars have a negative
// duration and stay. The bomb's start colour is checked as one product, which for channels between
// 0 and 1 equals 1 only when all four are 1.
TEST_F(ScreenPicturesTest, ParticleEffectsLoadWithTheirTextures) {
    RefPtr<ParticleSystem> bomb = ParticleSystem::create("particles/bomb.plist");
    const ParticleDescription& b = bomb->description();
    EXPECT_TRUE(bomb->getTexture());
    EXPECT_NEAR(b.duration, 0.3f, 1e-4f);
    EXPECT_EQ(b.maxParticles, 40);
    EXPECT_EQ(b.blend, BlendMode::Additive);
    EXPECT_TRUE(b.autoRemove);
    // the game tints the burst with the star's colour, so it starts white and opaque
    EXPECT_FLOAT_EQ(b.startColor.r * b.startColor.g * b.startColor.b * b.startColor.a, 1.0f);

    RefPtr<ParticleSystem> stars = ParticleSystem::create("particles/bg-stars.plist");
    const ParticleDescription& s = stars->description();
    EXPECT_TRUE(stars->getTexture());
    EXPECT_LT(s.duration, 0.0f);
    EXPECT_FALSE(s.autoRemove);
    EXPECT_LE(s.maxParticles, 20);
    EXPECT_EQ(s.endColor.a, 0.0f);  // each glint fades away
    EXPECT_TRUE(logRecords().empty()) << logRecords().front().text;
}

}  // namespace
