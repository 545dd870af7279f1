// Fuzz entry for text layout (libFuzzer): arbitrary UTF-8 through bidi analysis, line breaking
// (libthai included) and run placement. Not part of the test programs; see docs/engine-labels.md.
// The first byte picks the width and the break mode. Every laid-out line must lie inside the
// text, its runs must cover it exactly, and no line may be wider than the width unless it holds
// a single character with its marks (a chain of joined characters is cut after a joiner).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "text/CharClasses.h"
#include "text/TextLayout.h"
#include "text/Utf8.h"

namespace {

class FixedMeasurer : public engine::text::RunMeasurer {
  public:
    float measureRun(std::u32string_view run, bool, engine::text::Script) override {
        return 10.0f * static_cast<float>(run.size());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const float width = static_cast<float>(data[0] & 0x7F);
    const bool anywhere = (data[0] & 0x80) != 0;
    const std::u32string text = engine::text::decodeUtf8(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    FixedMeasurer measurer;
    const engine::text::TextLayout layout =
        engine::text::layoutText(text, {width, anywhere, engine::TextAlignment::Natural}, measurer);
    for (const auto& line : layout.lines) {
        if (line.begin > line.end || line.end > text.size())
            std::abort();
        std::vector<bool> covered(line.end - line.begin, false);
        for (const auto& run : line.runs) {
            if (run.begin < line.begin || run.end > line.end || run.begin >= run.end)
                std::abort();
            for (std::size_t i = run.begin; i < run.end; ++i) {
                if (covered[i - line.begin])
                    std::abort();
                covered[i - line.begin] = true;
            }
        }
        for (bool c : covered) {
            if (!c)
                std::abort();
        }
        std::size_t characters = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            characters += !engine::text::isCombiningMark(text[i]);
        }
        if (width > 0 && line.width > width + 0.5f && characters > 1)
            std::abort();
    }
    return 0;
}
