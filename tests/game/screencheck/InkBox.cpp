/*
 * Measures the rectangle a label's visible pixels cover by drawing the label into a renderer that
 * paints nothing. Each quad it receives is narrowed to the texels with enough alpha, mapped back
 * to the quad's coordinates and merged into one growing box.
 */
#include "InkBox.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace screen_check {
namespace {

constexpr int kInkAlpha = 40;  // fainter pixels (the outline's soft rim, a shadow) do not count

class InkRecorder : public engine::Renderer {
  public:
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices,
                       int vertexCount, const int*, int, engine::BlendMode) override {
        // Text is drawn as axis-aligned quads, four vertices each.
        for (int q = 0; q + 3 < vertexCount; q += 4)
            addQuad(texture, vertices + q);
    }
    std::optional<InkBox> box;

  private:
    void addQuad(const engine::Texture* texture, const engine::Vertex* v) {
        float px0 = v[0].position.x, px1 = px0, py0 = v[0].position.y, py1 = py0;
        float u0 = v[0].uv.x, u1 = u0, w0 = v[0].uv.y, w1 = w0;
        for (int i = 1; i < 4; ++i) {
            px0 = std::min(px0, v[i].position.x);
            px1 = std::max(px1, v[i].position.x);
            py0 = std::min(py0, v[i].position.y);
            py1 = std::max(py1, v[i].position.y);
            u0 = std::min(u0, v[i].uv.x);
            u1 = std::max(u1, v[i].uv.x);
            w0 = std::min(w0, v[i].uv.y);
            w1 = std::max(w1, v[i].uv.y);
        }
        // Without a texture there is no alpha to read, so the whole quad counts as ink.
        if (!texture) {
            add({px0, py0, px1, py1});
            return;
        }
        const int tw = texture->pixelWidth();
        const int th = texture->pixelHeight();
        // Rounds outwards to whole texels: 3.4 to 7.2 becomes columns 3 up to, not including, 8.
        // The clamp keeps the reads below inside the texture.
        const int sx0 = std::clamp(static_cast<int>(u0 * tw), 0, tw);
        const int sx1 = std::clamp(static_cast<int>(u1 * tw + 0.999f), 0, tw);
        const int sy0 = std::clamp(static_cast<int>(w0 * th), 0, th);
        const int sy1 = std::clamp(static_cast<int>(w1 * th + 0.999f), 0, th);
        // Starts inverted, so a quad without ink still has ix1 < ix0 after the scan and adds
        // nothing.
        int ix0 = sx1, ix1 = sx0 - 1, iy0 = sy1, iy1 = sy0 - 1;
        const auto& pixels = texture->pixels();
        for (int y = sy0; y < sy1; ++y) {
            for (int x = sx0; x < sx1; ++x) {
                // Four bytes a pixel, alpha last; vertex colours play no part.
                if (pixels[(static_cast<std::size_t>(y) * tw + x) * 4 + 3] <= kInkAlpha)
                    continue;
                ix0 = std::min(ix0, x);
                ix1 = std::max(ix1, x);
                iy0 = std::min(iy0, y);
                iy1 = std::max(iy1, y);
            }
        }
        if (ix1 < ix0)
            return;
        // Texture rows run from the top, design y up: the quad's top edge is v = w0.
        const float sw = std::max(sx1 - sx0, 1), sh = std::max(sy1 - sy0, 1);
        // The + 1 takes in the last inked texel's far edge: with ten texels across x 10 to 20, ink
        // in columns 2 to 6 gives 12 to 17.
        add({px0 + (px1 - px0) * (ix0 - sx0) / sw, py1 - (py1 - py0) * (iy1 + 1 - sy0) / sh,
             px0 + (px1 - px0) * (ix1 + 1 - sx0) / sw, py1 - (py1 - py0) * (iy0 - sy0) / sh});
    }
    void add(InkBox b) {
        if (!box) {
            box = b;
            return;
        }
        box->x0 = std::min(box->x0, b.x0);
        box->y0 = std::min(box->y0, b.y0);
        box->x1 = std::max(box->x1, b.x1);
        box->y1 = std::max(box->y1, b.y1);
    }
};

}  // namespace

// Empty when nothing drawn had ink, as opposed to a box of zero size.
std::optional<InkBox> inkBox(engine::Label& label) {
    InkRecorder recorder;
    label.draw(recorder, label.nodeToWorldTransform(), 255);
    return recorder.box;
}

}  // namespace screen_check
