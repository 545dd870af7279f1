/*
 * Lays text out in pixels, renders it into one picture on demand and draws that as a quad in
 * design units. makeSystemContent opens the font and calls layoutSystemText, whose result
 * SystemContent keeps; the first texture() call runs renderSystemText, which draws the pieces that
 * placeSystemText positions. All stages must get the same font and text, because runs are index
 * ranges into that text, and layout and placement both split them with faceRuns. Pixels become
 * design units by division by the scale, so it must not be zero.
 */
#include "text/SystemText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Renderer.h"

namespace engine::text {
namespace {

class SystemMeasurer : public RunMeasurer {
  public:
    explicit SystemMeasurer(const SystemFont& font) : font_(font) {}
    // The pieces of one face are shaped apart, so the run is as wide as they are together.
    float measureRun(std::u32string_view run, bool rightToLeft, Script script) override {
        int width = 0;
        for (const FaceRun& piece : font_.faceRuns(run)) {
            width += font_.measure(piece.face, run.substr(piece.begin, piece.end - piece.begin),
                                   rightToLeft, script);
        }
        return static_cast<float>(width);
    }

  private:
    // Not owned: the measurer lives only inside layoutSystemText, whose caller holds the font.
    const SystemFont& font_;
};

class SystemContent : public LabelContent {
  public:
    SystemContent(std::shared_ptr<SystemFont> font, std::u32string text, SystemTextLayout laidOut,
                  float scale)
        : font_(std::move(font)),
          text_(std::move(text)),
          laidOut_(std::move(laidOut)),
          scale_(scale) {}

    Size size() const override { return laidOut_.size; }
    int lineCount() const override { return static_cast<int>(laidOut_.layout.lines.size()); }
    float lineHeight() const override { return laidOut_.lineHeightPixels / scale_; }

    void draw(Renderer& renderer, const AffineTransform& world, Color4B color) override {
        const Texture* picture = texture();
        if (!picture)
            return;
        const Size quad{static_cast<float>(picture->pixelWidth()) / scale_,
                        static_cast<float>(picture->pixelHeight()) / scale_};
        // The first line box's top sits on the content's top edge; overflow rows stick out.
        const float top = laidOut_.size.height + static_cast<float>(laidOut_.overflowTop) / scale_;
        // The y axis points up and the quad grows from its bottom edge. At scale 2 with height 40,
        // overflowTop 4 and overflowBottom 2, the picture is 86 pixels or 43 units high, top is 42
        // and the quad starts at -1, so the lower overflow hangs below the content.
        const AffineTransform lift{1, 0, 0, 1, 0, top - quad.height};
        renderer.drawTexturedQuad(picture,
                                  Rect(0, 0, static_cast<float>(picture->pixelWidth()),
                                       static_cast<float>(picture->pixelHeight())),
                                  quad, world.after(lift), color);
    }

    // Rendered on first use: a label often changes several settings before it is drawn.
    const Texture* texture() override {
        if (!rendered_) {
            // Set before the early returns, so a text that yields no picture is not rendered again
            // on later draws.
            rendered_ = true;
            if (laidOut_.layout.lines.empty())
                return nullptr;
            AlphaCanvas canvas = renderSystemText(*font_, text_, laidOut_);
            // Line breaks alone give lines but no width when no wrapping width is set.
            if (canvas.width == 0 || canvas.height == 0)
                return nullptr;
            // Every byte starts at 255, which leaves the colour white; only the fourth byte of
            // each pixel then takes the coverage.
            PixelBytes rgba(canvas.alpha.size() * 4, 255);
            for (std::size_t i = 0; i < canvas.alpha.size(); ++i)
                rgba[i * 4 + 3] = canvas.alpha[i];
            texture_ = Texture::createFromRGBA(canvas.width, canvas.height, std::move(rgba));
        }
        return texture_.get();
    }

  private:
    std::shared_ptr<SystemFont> font_;
    // An own copy, because the runs in laidOut_ index into it and rendering may happen after the
    // caller's view is gone.
    std::u32string text_;
    SystemTextLayout laidOut_;
    float scale_;
    bool rendered_ = false;
    RefPtr<Texture> texture_;
};

}  // namespace

SystemTextLayout layoutSystemText(const SystemFont& font, std::u32string_view text,
                                  const TextSettings& settings, float scale) {
    SystemTextLayout result;
    SystemMeasurer measurer(font);
    // The measurer answers in pixels, so the wrapping width is scaled to match; 0 stays 0 and
    // still means no wrapping.
    result.layout = layoutText(
        text, {settings.width * scale, settings.breakAnywhere, settings.alignment}, measurer);

    // Vertical metrics of the faces in use, so that a fallback face (Thai marks stacked high,
    // its descenders) fits the line as well as the main face does.
    int ascent = font.ascent(0);
    int descent = font.height(0) - font.ascent(0);
    int lineSkip = font.lineSkip(0);
    for (const LayoutLine& line : result.layout.lines) {
        for (const LayoutRun& run : line.runs) {
            for (const FaceRun& piece :
                 font.faceRuns(text.substr(run.begin, run.end - run.begin))) {
                // Ascent and descent are maximised apart: one face may rise highest while another
                // reaches lowest, so the shared box can be taller than either face.
                ascent = std::max(ascent, font.ascent(piece.face));
                descent = std::max(descent, font.height(piece.face) - font.ascent(piece.face));
                lineSkip = std::max(lineSkip, font.lineSkip(piece.face));
            }
        }
    }
    // Without a set height the line holds the whole box, so overflow rows arise only when a set
    // height is smaller than ascent plus descent.
    const float lineHeight = settings.lineHeight > 0
                                 ? settings.lineHeight * scale
                                 : static_cast<float>(std::max(lineSkip, ascent + descent));
    result.lineHeightPixels = lineHeight;
    // With ascent 30, descent 10 and a line height of 32, the baseline is (32 - 40) / 2 + 30 = 26,
    // which leaves 4 overflow rows above and 4 below.
    result.baselinePixels =
        (lineHeight - static_cast<float>(ascent + descent)) / 2 + static_cast<float>(ascent);
    result.overflowTop = std::max(
        0, static_cast<int>(std::ceil(static_cast<float>(ascent) - result.baselinePixels)));
    result.overflowBottom =
        std::max(0, static_cast<int>(std::ceil(result.baselinePixels + static_cast<float>(descent) -
                                               lineHeight)));

    const auto lines = static_cast<float>(result.layout.lines.size());
    // A set width is reported unchanged even when a line is wider; the picture takes its width
    // from boxWidth instead.
    result.size = {settings.width > 0 ? settings.width : result.layout.widestLine / scale,
                   lines * lineHeight / scale};
    return result;
}

std::vector<DrawnPiece> placeSystemText(const SystemFont& font, std::u32string_view text,
                                        const SystemTextLayout& laidOut) {
    std::vector<DrawnPiece> placed;
    float lineTop = static_cast<float>(laidOut.overflowTop);
    for (const LayoutLine& line : laidOut.layout.lines) {
        // Rounded per line from an unrounded top, so errors do not add up: a line height of 20.4
        // and a baseline of 16 give rows 16, 36 and 57.
        const int baseline = static_cast<int>(std::lround(lineTop + laidOut.baselinePixels));
        for (const LayoutRun& run : line.runs) {
            std::vector<FaceRun> pieces =
                font.faceRuns(text.substr(run.begin, run.end - run.begin));
            // Pieces are in logical order; a right-to-left run draws its last piece leftmost.
            if (run.rightToLeft)
                std::reverse(pieces.begin(), pieces.end());
            float x = line.x + run.x;
            for (const FaceRun& piece : pieces) {
                // Piece ranges count from the start of the run; adding its begin makes them ranges
                // of the whole text.
                const std::size_t begin = run.begin + piece.begin;
                const std::size_t end = run.begin + piece.end;
                placed.push_back({begin, end, piece.face, run.rightToLeft, run.script,
                                  static_cast<int>(std::lround(x)), baseline});
                // Measured with the same pieces, direction and script as during layout, so the
                // pieces fill exactly the width the run was given.
                x += static_cast<float>(font.measure(piece.face, text.substr(begin, end - begin),
                                                     run.rightToLeft, run.script));
            }
        }
        lineTop += laidOut.lineHeightPixels;
    }
    return placed;
}

AlphaCanvas renderSystemText(const SystemFont& font, std::u32string_view text,
                             const SystemTextLayout& laidOut) {
    const auto lines = static_cast<float>(laidOut.layout.lines.size());
    // Fractional sizes round up so that the last partial column or row is kept.
    AlphaCanvas canvas(static_cast<int>(std::ceil(laidOut.layout.boxWidth)),
                       static_cast<int>(std::ceil(lines * laidOut.lineHeightPixels)) +
                           laidOut.overflowTop + laidOut.overflowBottom);
    // With overflowTop 4 and baselinePixels 26 the first baseline is row 30: a face of ascent 30
    // starts at row 0, one of ascent 20 at row 10.
    for (const DrawnPiece& piece : placeSystemText(font, text, laidOut)) {
        // Faces of other heights share the baseline.
        font.render(piece.face, text.substr(piece.begin, piece.end - piece.begin),
                    piece.rightToLeft, piece.script, canvas, piece.x,
                    piece.baseline - font.ascent(piece.face));
    }
    return canvas;
}

std::unique_ptr<LabelContent> makeSystemContent(const std::string& fontName, float fontSize,
                                                std::u32string_view text,
                                                const TextSettings& settings) {
    const float scale = contentScale();
    // Size 12 at scale 1.5 opens at 18 pixels; zero or negative sizes become 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    std::shared_ptr<SystemFont> font = SystemFont::open(fontName, pixels);
    if (!font)
        return makeEmptyContent(settings);
    // Layout needs the font, so it runs before the pointer is moved into the content.
    SystemTextLayout laidOut = layoutSystemText(*font, text, settings, scale);
    return std::make_unique<SystemContent>(std::move(font), std::u32string(text),
                                           std::move(laidOut), scale);
}

}  // namespace engine::text
