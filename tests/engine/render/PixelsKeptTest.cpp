// Whole frames of each kind of drawing (opaque, translucent, tinted, faded, scaled, turned,
// additive) must come out pixel for pixel as the renderer drew them before its fast paths for
// opaque pictures, pre-scaled copies and the screen's pixel format: each frame's checksum was
// taken from the renderer without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CaseName.h"
#include "RenderFixture.h"
#include "StateHash.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace render_test;

namespace {

// The state hash of the frame's RGBA bytes.
std::uint64_t checksum(const Image& image) {
    // The width and height are not hashed, so a frame of another shape with the same bytes would
    // match; each case fixes its own screen size.
    return testing_support::StateHash()
        .add(std::string_view(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size()))
        .value();
}

// Smooth colour ramps; `alpha` gives each pixel's alpha from its position.
RefPtr<Texture> ramp(int w, int h, const std::function<std::uint8_t(int, int)>& alpha) {
    // Red grows with x and green with y, both stopping short of 255: at w = 120 the last column
    // gives 119 * 255 / 120 = 252. Blue wraps in the cast, so x + y = 37 makes 259, stored as 3,
    // which puts hard edges among the smooth ramps.
    std::vector<std::uint8_t> px;
    px.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 255 / w),
                                 static_cast<std::uint8_t>(y * 255 / h),
                                 static_cast<std::uint8_t>((x + y) * 7), alpha(x, y)});
        }
    }
    return Texture::createFromRGBA(w, h, std::move(px));
}

RefPtr<Texture> opaque(int w, int h) {
    return ramp(w, h, [](int, int) { return std::uint8_t{255}; });
}

RefPtr<Texture> translucent(int w, int h) {
    // Alpha climbs from 0 in the first column: at w = 120, column 60 has 127 and the last has 252.
    // Since x < w, no pixel reaches 255, so none may be copied as if it were opaque.
    return ramp(w, h, [w](int x, int) { return static_cast<std::uint8_t>(x * 255 / w); });
}

struct FrameCase {
    const char* what;
    int width, height;  // screen pixels; the design is 320 units wide
    std::function<void(Scene&)> build;
    std::uint64_t expected;
};

class PixelsKept : public RenderFixture, public ::testing::WithParamInterface<FrameCase> {};

RefPtr<Sprite> placed(RefPtr<Texture> texture, float x, float y) {
    auto sprite = Sprite::createWithTexture(std::move(texture));
    sprite->setPosition(x, y);
    return sprite;
}

// A full-screen background as the game's screens have: 640 x 1280 pixels, opaque, centred.
void background(Scene& scene) {
    // At two texture pixels a unit this is 320 x 640 units: just as wide as the design but 160
    // taller than its 480, so it runs past the design above and below.
    scene.addChild(placed(opaque(640, 1280), 160, 240));
}

// The background, an opaque and a translucent picture over it, each styled by `style`.
void pairOverBackground(Scene& scene, const std::function<void(Sprite&, Sprite&)>& style) {
    // Added first, so the pair lies over it. The pictures are 60 units wide and don't overlap (x
    // from 70 to 130 and from 170 to 230), so each is blended with the background alone.
    background(scene);
    auto a = placed(opaque(120, 80), 100, 150);
    auto b = placed(translucent(120, 80), 200, 330);
    style(*a, *b);
    scene.addChild(a);
    scene.addChild(b);
}

TEST_P(PixelsKept, FrameMatchesTheRendererWithoutFastPaths) {
    const FrameCase& c = GetParam();
    useScreen(c.width, c.height, 320, 480);
    // Must follow useScreen, which is given a design size too: this call settles the policy. With
    // the width fixed at 320 units, a screen 640 wide has 2 pixels a unit and one 540 wide has
    // 1.6875.
    Runtime::instance().setDesignResolution(320, 480, ResolutionPolicy::FixedWidth);
    // With two texture pixels a unit, pictures are drawn one for one on the 640-wide screens and
    // at 1.6875 / 2 = 0.84375 of their size on the 540-wide ones.
    Runtime::instance().setContentScaleFactor(2);
    scene_->addChild(ColorLayer::create({40, 60, 90, 255}));
    c.build(*scene_);
    draw();
    const Image frame = draw();  // the second frame: copies made on the first are in use
    char hex[32];
    // A failure prints the checksum as the cases below write theirs: 0x and sixteen digits, padded
    // with zeros.
    std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(checksum(frame)));
    EXPECT_EQ(checksum(frame), c.expected) << c.what << ": " << hex;
}

// A case's `what` also goes into its test name, and GoogleTest wants those names distinct, so two
// cases can't share a text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PixelsKept,
    testing::Values(
        FrameCase{"opaque background, scaled past the screen", 540, 960, background,
                  0x7ca0d9a7e1ccadf6ull},
        FrameCase{"opaque background, scaled, a fraction of a pixel off", 540, 960,
                  [](Scene& s) { s.addChild(placed(opaque(640, 1280), 160.37f, 240.61f)); },
                  0xf0db85bbd03b8ff7ull},
        FrameCase{"opaque background at its own size", 640, 960, background, 0x7adebaec805f6b67ull},
        FrameCase{"opaque picture scaled inside the screen", 540, 960,
                  [](Scene& s) { s.addChild(placed(opaque(120, 80), 150, 200)); },
                  0x6d3b568bd6fe0b40ull},
        FrameCase{"opaque picture at its own size", 640, 960,
                  [](Scene& s) { s.addChild(placed(opaque(120, 80), 150, 200)); },
                  0x709819844436c867ull},
        FrameCase{"translucent picture over the background", 540, 960,
                  [](Scene& s) {
                      background(s);
                      s.addChild(placed(translucent(200, 120), 120, 300));
                  },
                  0xe96e2000dbc124c3ull},
        FrameCase{"translucent picture at its own size", 640, 960,
                  [](Scene& s) {
                      background(s);
                      s.addChild(placed(translucent(200, 120), 120, 300));
                  },
                  0x558f31b0333f5749ull},
        FrameCase{"tinted opaque and tinted translucent pictures", 640, 960,
                  [](Scene& s) {
                      pairOverBackground(s, [](Sprite& a, Sprite& b) {
                          a.setColor({200, 120, 60});
                          b.setColor({90, 255, 140});
                      });
                  },
                  0x13089f438f63cd24ull},
        FrameCase{"faded opaque and faded translucent pictures", 540, 960,
                  [](Scene& s) {
                      pairOverBackground(s, [](Sprite& a, Sprite& b) {
                          // The fade makes even the opaque picture blend: at 128 of 255 about half
                          // the background shows through. The other is faded and tinted at once,
                          // on top of its own alpha ramp.
                          a.setOpacity(128);
                          b.setOpacity(77);
                          b.setColor({255, 200, 200});
                      });
                  },
                  0x11ade1f2c31f9e51ull},
        FrameCase{"faded background", 540, 960,
                  [](Scene& s) {
                      auto bg = placed(opaque(640, 1280), 160, 240);
                      // At 200 of 255, about 78%, the opaque picture has to be blended with the
                      // fill layer under it.
                      bg->setOpacity(200);
                      s.addChild(bg);
                  },
                  0x9447601b197ba2adull},
        FrameCase{"bitmap-font labels, plain, tinted and faded", 540, 960,
                  [](Scene& s) {
                      background(s);
                      // The font's path is relative to this root, so the root has to be set before
                      // the first label is made.
                      Resources::instance().setRoots({PROJECT_RESOURCES_DIR});
                      auto a = Label::createWithBitmapFont("font/font_white.fnt",
                                                           "Score 12,480 - Level 7");
                      a->setPosition(160, 300);
                      auto b =
                          Label::createWithBitmapFont("font/font_white.fnt", "Moves left: 23!");
                      b->setPosition(160, 200);
                      b->setColor({255, 200, 80});
                      b->setOpacity(160);
                      s.addChild(a);
                      s.addChild(b);
                  },
                  0x202f1f11b801c3c1ull},
        FrameCase{"turned and additive pictures", 640, 960,
                  [](Scene& s) {
                      background(s);
                      auto a = placed(opaque(120, 80), 120, 160);
                      // Turned off the axes, so it is no upright rectangle on the screen; the
                      // other picture stays upright and differs by its blending.
                      a->setRotation(30);
                      auto b = placed(translucent(120, 80), 200, 300);
                      b->setBlendMode(BlendMode::Additive);
                      s.addChild(a);
                      s.addChild(b);
                  },
                  0x5ef7bd965308825bull}),
    testing_support::NameFromWhat());

}  // namespace
