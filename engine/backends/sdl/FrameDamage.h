#pragma once
// What changed between two frames on a target that keeps its pixels (the headless screen's
// surface): each frame's draws are recorded instead of drawn, compared with the draws of the frame
// the target holds, and what differs gives the rectangles to draw again; outside them the target
// already holds this frame's pixels.
//
// A pixel's value is the clear colour, then each draw that touches it in order, each depending
// only on its own inputs and the value beneath. So where no unmatched draw lands, two frames whose
// draws match in order (the same texture, vertices, indices and blending, the same mapping, clip
// and clear colour) have the same pixels. The matching is the longest common subsequence of the
// two lists of draws (Myers' difference); what each unmatched draw of either frame may touch is
// its vertices' box in target pixels, with a margin, cut to the clip.
//
// A texture's pixels are set when it is made and its id is never reused, so the id stands for
// its content: a label whose text changes, or a new picture, is a new texture.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class FrameDamage {
  public:
    // What a frame's pixels depend on besides its draws.
    struct Setting {
        float scaleX = 1, scaleY = -1, offsetX = 0, offsetY = 0;  // design units to pixels
        SDL_Rect clip{};                                          // what draws may touch
        int width = 0, height = 0;                                // the target, pixels
        Color4B clear;
        bool operator==(const Setting& o) const;
    };

    // One recorded draw: its inputs and the target pixels it may touch.
    struct Draw {
        RefPtr<Texture> texture;  // held until the frame is drawn; null for a flat colour
        std::uint64_t textureId = 0;
        bool smooth = false;
        BlendMode blend = BlendMode::Normal;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_Rect bounds{};  // empty when it touches nothing
        // Of a batch of many triangles: the boxes of groups of them, inside `bounds`, which
        // stand for it where it changed (none: `bounds` does).
        int firstPart = 0, partCount = 0;
        int held = -1;       // the draw of the held frame it matches (changes), if any
        bool drawn = false;  // drawn into the target in its frame, whole or in part
        // What the renderer drew it from last (a stretched copy), kept from the draw it matches.
        const void* source = nullptr;
        std::uint64_t hash = 0;
    };

    // At most this many rectangles are drawn again; more are merged, the closest first.
    static constexpr std::size_t kMaxRects = 4;

    // Starts recording a frame drawn with `setting`.
    void begin(const Setting& setting);
    // Records a draw of the frame (arguments as Renderer::drawTriangles).
    void record(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                int indexCount, BlendMode blend);

    const std::vector<Draw>& draws() const { return draws_; }
    const Vertex* vertices(const Draw& d) const { return vertices_.data() + d.firstVertex; }
    // What the draw may touch: the boxes of its groups of triangles, or its bounds.
    std::span<const SDL_Rect> extent(const Draw& d) const {
        if (d.partCount == 0)
            return {&d.bounds, 1};
        return {parts_.data() + d.firstPart, static_cast<std::size_t>(d.partCount)};
    }
    const int* indices(const Draw& d) const {
        return d.indexCount > 0 ? indices_.data() + d.firstIndex : nullptr;
    }

    // Compares the recorded frame with the one the target holds. True, with the rectangles to
    // draw again in `rects` (none when nothing changed; inside the target, disjoint or not),
    // when only those differ; false when the whole frame is to be drawn: no frame is held, the
    // setting changed, a draw's extent is unknown (a position that is not a finite number), or
    // the rectangles cover more than half the clip (one pass over the frame costs less).
    bool changes(std::vector<SDL_Rect>& rects);
    void markDrawn(std::size_t draw) { draws_[draw].drawn = true; }
    void setSource(std::size_t draw, const void* source) { draws_[draw].source = source; }
    // True when the draw matches one of the held frame that was drawn.
    bool drawnBefore(const Draw& d) const {
        return d.held >= 0 && heldDraws_[static_cast<std::size_t>(d.held)].drawn;
    }
    // The recorded frame is now what the target holds; the textures are let go.
    void keep();
    // The target holds pixels these draws did not make (nothing yet, or drawn by others): the
    // next frame is drawn whole.
    void forget();

    // Grows `into` to cover `r` too (either may be empty).
    static void unite(SDL_Rect& into, const SDL_Rect& r);
    static bool contains(const SDL_Rect& outer, const SDL_Rect& inner);

  private:
    // The box of `count` of `points` (`which` of them, or the first), with the margin, cut to
    // the clip.
    SDL_Rect boxOf(const SDL_FPoint* points, const int* which, int count) const;
    bool same(const Draw& a, const std::vector<Vertex>& av, const std::vector<int>& ai,
              const Draw& b) const;

    Setting setting_;
    std::vector<Draw> draws_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> parts_;
    std::vector<SDL_FPoint> points_;  // the draw being recorded, in target pixels
    bool unbounded_ = false;          // a draw of this frame has no known extent

    // The frame the target holds.
    bool held_ = false;
    Setting heldSetting_;
    std::vector<Draw> heldDraws_;
    std::vector<Vertex> heldVertices_;
    std::vector<int> heldIndices_;
    std::vector<SDL_Rect> heldParts_;
};

}  // namespace engine
