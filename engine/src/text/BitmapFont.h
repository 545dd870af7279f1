#pragma once
// A bitmap font loaded for drawing: the parsed .fnt file and its page textures. Fonts are shared
// and cached by the resolved file, so the same name under another language's search paths
// loads that language's font. A page's picture is decoded when a text first needs it: a font
// with pages for many scripts costs a launch only the pages its first texts draw.
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "text/BitmapFontData.h"

namespace engine::text {

class BitmapFont : public Ref {
  public:
    // The font of resource `name`, or null when the file is missing or holds no characters
    // (logged once per name). Unusable lines and missing pages are logged once per font.
    static RefPtr<BitmapFont> load(const std::string& name);

    const std::string& name() const { return name_; }
    const BitmapFontData& data() const { return data_; }
    // The picture of page `id` (decoded on the first call), or null when it cannot be loaded.
    const Texture* page(int id) const;
    // A glyph or null; a missing one is logged once per font and character.
    const BitmapGlyph* glyphOrLog(char32_t c) const;

    BitmapFont(std::string name, BitmapFontData data)
        : name_(std::move(name)), data_(std::move(data)) {}

  private:
    // Where each listed page's picture is; missing and unsafe ones are logged here, at load.
    void findPages(const std::string& fontPath);

    struct Page {
        std::string source;       // the picture's path, or resource name; empty once tried
        bool besideFont = false;  // `source` is a path in the font's own folder
        RefPtr<Texture> texture;
    };

    std::string name_;
    BitmapFontData data_;
    mutable std::map<int, Page> pages_;
};

}  // namespace engine::text
