/*
 * Makes the input for sprite sheet tests: solid-colour PNG files on disk, and the plist text that
 * names frames on such a picture. The PNG helper writes its file itself, while the sheet helper
 * only returns a string that the caller has to store. Names go into the XML unescaped, so they
 * must not contain characters such as & or <.
 */
#pragma once
// Pictures and sheets written into a temporary resource root.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "TempDir.h"
#include "engine/render/Image.h"

namespace render_test {

// A PNG of `w` x `h` pixels in one colour, at `name` below the folder.
inline void writePng(const testing_support::TempDir& dir, const std::string& name, int w, int h,
                     Color4B c) {
    dir.write(name, "");  // makes the folders
    Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    std::string why;
    // A failure ends only this helper, so the calling test carries on without the picture.
    ASSERT_TRUE(savePng(image, dir.file(name), &why)) << why;
}

struct FrameBox {
    std::string name;
    int x, y, w, h;
};

inline std::string sheetXml(const std::string& texture, const std::vector<FrameBox>& frames,
                            const std::vector<std::string>& includes = {}) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    xml += "<key>texture</key><string>" + texture + "</string>";
    // Without includes the key is left out altogether, rather than written with an empty array.
    if (!includes.empty()) {
        xml += "<key>includes</key><array>";
        for (const auto& i : includes)
            xml += "<string>" + i + "</string>";
        xml += "</array>";
    }
    xml += "<key>frames</key><dict>";
    for (const FrameBox& f : frames) {
        xml += "<key>" + f.name + "</key><dict>";
        xml += "<key>x</key><integer>" + std::to_string(f.x) + "</integer>";
        xml += "<key>y</key><integer>" + std::to_string(f.y) + "</integer>";
        xml += "<key>w</key><integer>" + std::to_string(f.w) + "</integer>";
        xml += "<key>h</key><integer>" + std::to_string(f.h) + "</integer></dict>";
    }
    xml += "</dict></dict></plist>";
    return xml;
}

}  // namespace render_test
