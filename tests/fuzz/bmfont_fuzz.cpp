// Fuzz entry for the bitmap-font parser (libFuzzer). Not part of the test programs; see
// docs/engine-labels.md for the build line. Any bytes must parse, and what is kept must stay
// within the limits the label code relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/BitmapFontData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::text::BitmapFontData font =
        engine::text::parseBitmapFont(std::string_view(reinterpret_cast<const char*>(data), size));
    if (font.problems.size() > engine::text::BitmapFontData::kMaxProblems)
        std::abort();
    if (font.lineHeight < 0)
        std::abort();
    for (const auto& [id, g] : font.glyphs) {
        if (id > 0x10FFFF || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.page < 0)
            std::abort();
    }
    for (const auto& [id, file] : font.pages) {
        if (id < 0 || file.empty())
            std::abort();
    }
    return 0;
}
