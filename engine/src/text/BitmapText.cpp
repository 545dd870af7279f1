#include "text/BitmapText.h"

#include <algorithm>
#include <map>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "text/Bidi.h"

namespace engine::text {
namespace {

// Thai vowels written above the consonant, and the tone marks that then go above the vowel.
bool isThaiUpperVowel(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || c == 0x0E47;
}
bool isThaiToneMark(char32_t c) {
    return c >= 0x0E48 && c <= 0x0E4C;
}

// How far (page pixels, up) a mark must move so that it stands on the mark before it instead of
// over it: the font draws every upper mark at one height, as over a bare consonant; the glyphs'
// outlines may touch.
int stackingRaise(const BitmapGlyph& lower, const BitmapGlyph& upper) {
    const int outline = upper.height / 4;
    const int raise = upper.yOffset + upper.height - lower.yOffset - outline;
    return raise > 0 ? raise : 0;
}

// Walks the glyphs of a run as drawn, left to right: right-to-left runs backwards, with
// brackets mirrored (the font has no shaping to do it). Calls visit(glyph, character, penX,
// raise) for each glyph found, `raise` being how far up (page pixels) a Thai tone mark moves to
// stack over an upper vowel; returns the advance in page pixels.
template <typename Visit>
int walkRun(const BitmapFont& font, std::u32string_view run, bool rightToLeft, Visit&& visit) {
    int pen = 0;
    char32_t previous = 0;
    const BitmapGlyph* previousGlyph = nullptr;
    const std::size_t n = run.size();
    for (std::size_t k = 0; k < n; ++k) {
        char32_t c = rightToLeft ? mirroredChar(run[n - 1 - k]) : run[k];
        const BitmapGlyph* glyph = font.glyphOrLog(c);
        if (!glyph)
            continue;
        if (previous)
            pen += font.data().kerning(previous, c);
        const bool stacks = previousGlyph && isThaiUpperVowel(previous) && isThaiToneMark(c);
        visit(*glyph, c, pen, stacks ? stackingRaise(*previousGlyph, *glyph) : 0);
        pen += glyph->xAdvance;
        previous = c;
        previousGlyph = glyph;
    }
    return pen;
}

// Measures with the same walk that later places the quads, so widths and positions agree. It holds
// the font by reference and must not outlive it.
class BitmapMeasurer : public RunMeasurer {
  public:
    BitmapMeasurer(const BitmapFont& font, float scale) : font_(font), scale_(scale) {}
    float measureRun(std::u32string_view run, bool rightToLeft, Script) override {
        return static_cast<float>(walkRun(font_, run, rightToLeft, [](auto&&...) {})) * scale_;
    }

  private:
    const BitmapFont& font_;
    float scale_;
};

// The batches keep plain texture pointers got from the font, so the font is held here as long as
// they are.
class BitmapContent : public LabelContent {
  public:
    BitmapContent(RefPtr<BitmapFont> font, BitmapTextMesh mesh)
        : font_(std::move(font)), mesh_(std::move(mesh)) {
        batch();
    }

    Size size() const override { return mesh_.size; }
    int lineCount() const override { return static_cast<int>(mesh_.layout.lines.size()); }
    float lineHeight() const override { return mesh_.lineHeight; }

    void draw(Renderer& renderer, const AffineTransform& world, Color4B color) override {
        for (const PageBatch& batch : batches_) {
            vertices_.resize(batch.vertices.size());
            for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
                vertices_[i] = {world.apply(batch.vertices[i].position), color,
                                batch.vertices[i].uv};
            }
            // vertices_ is refilled for the next page, so the renderer must be done with the
            // pointer when this returns.
            renderer.drawTriangles(batch.texture, vertices_.data(),
                                   static_cast<int>(vertices_.size()), batch.indices.data(),
                                   static_cast<int>(batch.indices.size()), BlendMode::Normal);
        }
    }

  private:
    struct PageBatch {
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;  // content space
        std::vector<int> indices;
    };

    // One batch per page; glyphs of a page that did not load are left out.
    void batch() {
        std::map<int, PageBatch> byPage;
        for (const BitmapQuad& q : mesh_.quads) {
            const Texture* texture = font_->page(q.page);
            // The size test also keeps the divisions below from dividing by zero.
            if (!texture || texture->pixelWidth() == 0 || texture->pixelHeight() == 0)
                continue;
            PageBatch& b = byPage[q.page];
            b.texture = texture;
            const float tw = static_cast<float>(texture->pixelWidth());
            const float th = static_cast<float>(texture->pixelHeight());
            const float u0 = q.source.minX() / tw, u1 = q.source.maxX() / tw;
            const float v0 = q.source.minY() / th, v1 = q.source.maxY() / th;
            const int first = static_cast<int>(b.vertices.size());
            const Color4B white{};
            // Page rows run down while rect y runs up, so the bottom corners take v1. Source y 10
            // and height 20 on a 100-pixel page give v0 0.1 and v1 0.3; the lower edge gets 0.3.
            b.vertices.push_back({{q.rect.minX(), q.rect.minY()}, white, {u0, v1}});
            b.vertices.push_back({{q.rect.maxX(), q.rect.minY()}, white, {u1, v1}});
            b.vertices.push_back({{q.rect.maxX(), q.rect.maxY()}, white, {u1, v0}});
            b.vertices.push_back({{q.rect.minX(), q.rect.maxY()}, white, {u0, v0}});
            // Two triangles share the diagonal 0-2; the second quad of a page starts at 4 and
            // gives 4 5 6, 4 6 7.
            for (int k : {0, 1, 2, 0, 2, 3})
                b.indices.push_back(first + k);
        }
        for (auto& [page, b] : byPage)
            batches_.push_back(std::move(b));
    }

    RefPtr<BitmapFont> font_;
    BitmapTextMesh mesh_;
    std::vector<PageBatch> batches_;
    std::vector<Vertex> vertices_;  // reused between frames
};

}  // namespace

BitmapTextMesh layoutBitmapText(const BitmapFont& font, std::u32string_view text,
                                const TextSettings& settings, float scale) {
    BitmapTextMesh mesh;
    BitmapMeasurer measurer(font, scale);
    mesh.layout =
        layoutText(text, {settings.width, settings.breakAnywhere, settings.alignment}, measurer);
    mesh.lineHeight = settings.lineHeight > 0 ? settings.lineHeight
                                              : static_cast<float>(font.data().lineHeight) * scale;
    const auto lines = static_cast<float>(mesh.layout.lines.size());
    mesh.size = {settings.width > 0 ? settings.width : mesh.layout.widestLine,
                 lines * mesh.lineHeight};

    // A text whose every glyph has a copy on one page draws from that page alone: the small
    // page of common characters then spares decoding the large one (which holds them too).
    std::vector<GlyphPlace> copies;
    float lineTop = mesh.size.height;
    for (const LayoutLine& line : mesh.layout.lines) {
        for (const LayoutRun& run : line.runs) {
            const float runLeft = line.x + run.x;
            walkRun(font, text.substr(run.begin, run.end - run.begin), run.rightToLeft,
                    [&](const BitmapGlyph& g, char32_t c, int pen, int raise) {
                        if (g.width <= 0 || g.height <= 0)
                            return;
                        const float left = runLeft + static_cast<float>(pen + g.xOffset) * scale;
                        const float top = lineTop - static_cast<float>(g.yOffset - raise) * scale;
                        const float w = static_cast<float>(g.width) * scale;
                        const float h = static_cast<float>(g.height) * scale;
                        mesh.quads.push_back(
                            {c, g.page, Rect(left, top - h, w, h),
                             Rect(static_cast<float>(g.x), static_cast<float>(g.y),
                                  static_cast<float>(g.width), static_cast<float>(g.height))});
                        copies.push_back(g.copy);
                    });
        }
        lineTop -= mesh.lineHeight;
    }
    const bool fromCopies =
        !copies.empty() && std::all_of(copies.begin(), copies.end(), [&](const GlyphPlace& p) {
            return p.page >= 0 && p.page == copies.front().page;
        });
    if (fromCopies) {
        for (std::size_t i = 0; i < mesh.quads.size(); ++i) {
            BitmapQuad& q = mesh.quads[i];
            q.page = copies[i].page;
            q.source = Rect(static_cast<float>(copies[i].x), static_cast<float>(copies[i].y),
                            q.source.size.width, q.source.size.height);
        }
    }
    return mesh;
}

std::unique_ptr<LabelContent> makeBitmapContent(const std::string& fntFile,
                                                std::u32string_view text,
                                                const TextSettings& settings) {
    RefPtr<BitmapFont> font = BitmapFont::load(fntFile);
    if (!font)
        return makeEmptyContent(settings);
    // The mesh is built before font is moved from. A content scale of 2 gives 0.5 units per page
    // pixel.
    BitmapTextMesh mesh = layoutBitmapText(*font, text, settings, 1.0f / contentScale());
    return std::make_unique<BitmapContent>(std::move(font), std::move(mesh));
}

}  // namespace engine::text
