// The shipped bitmap fonts keep a copy of every printable ASCII glyph on a small page of its own
// (tools/make-fonts), and a text made of them draws from that page. Drawn from it, a text must
// give the very pixels it gave from the font's large page, at the game's screen sizes and at
// the scales labels animate through.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "RenderFixture.h"
#include "engine/scene/Label.h"

using namespace render_test;

namespace {

namespace fs = std::filesystem;

const fs::path kResources = PROJECT_RESOURCES_DIR;

// The font of `folder` without its copies page: its .fnt less the "copy" lines and the copies'
// page, written beside a copy of the large page in a new resource root.
fs::path fontWithoutCopies(const std::string& folder) {
    std::string name = folder;
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path root =
        fs::temp_directory_path() / ("font-copies-" + std::to_string(::getpid()) + "-" + name);
    fs::create_directories(root / "font");
    std::ifstream in(kResources / folder / "font_white.fnt");
    std::ofstream out(root / "font" / "plain.fnt");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("copy ", 0) != 0 && line.find("font_white_1.png") == std::string::npos)
            out << line << '\n';
    }
    fs::copy_file(kResources / folder / "font_white_0.png", root / "font" / "font_white_0.png",
                  fs::copy_options::overwrite_existing);
    return root;
}

struct CopyCase {
    const char* what;
    const char* folder;
    int width, height;  // screen pixels, a 320 x 480 design
    float scale;
};

class FontCopyPixels : public RenderFixture, public ::testing::WithParamInterface<CopyCase> {
  protected:
    Image drawText(const std::string& font, const std::string& text) {
        const CopyCase& c = GetParam();
        useScreen(c.width, c.height, 320, 480);
        Resources::instance().setRoots({root_.string(), kResources.string()});
        auto label = Label::createWithBitmapFont(font, text);
        label->setPosition(160, 240);
        label->setScale(c.scale);
        scene_->addChild(label);
        Image frame = draw();
        calls_ = drawCalls();
        return frame;
    }

    fs::path root_ = fontWithoutCopies(GetParam().folder);
    int calls_ = 0;
};

TEST_P(FontCopyPixels, ATextDrawsTheSameFromTheCopiesAsFromTheLargePage) {
    const std::string shipped = std::string(GetParam().folder) + "/font_white.fnt";
    for (const std::string text : {"Score 12,480 - Best: 0 (x3)!", "7", "{Moves} ~ #23; @Q|j"}) {
        const Image fromCopies = drawText(shipped, text);
        const int copiesCalls = calls_;
        const Image fromPage = drawText("font/plain.fnt", text);
        EXPECT_EQ(copiesCalls, calls_) << text;
        EXPECT_GT(calls_, 0) << text;
        ASSERT_EQ(fromCopies.rgba.size(), fromPage.rgba.size());
        EXPECT_TRUE(fromCopies.rgba == fromPage.rgba) << text;
    }
    fs::remove_all(root_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontCopyPixels,
    ::testing::Values(CopyCase{"shared_font_at_1080_by_1920", "share/Localized_other_font/font",
                               1080, 1920, 1},
                      CopyCase{"shared_font_at_540_by_960_shrunk",
                               "share/Localized_other_font/font", 540, 960, 0.8f},
                      CopyCase{"chinese_font_grown", "share/Localized_zh/font", 1080, 1920, 1.37f},
                      CopyCase{"english_font_small", "font", 540, 960, 0.5f}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.what); });

}  // namespace
