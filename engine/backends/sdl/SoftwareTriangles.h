#pragma once
// Textured triangles drawn straight into an ARGB8888 surface with the very pixels that SDL's
// software renderer (SDL 2.26) gives for SDL_RenderGeometry, in a fraction of its instructions:
// the same integer arithmetic, with each row's covered span found once instead of testing every
// pixel of the triangle's bounding box, fully transparent texels skipped, four pixels a step
// with SSE2, and an upright rectangle's two halves drawn as its rows.
//
// SDL's arithmetic, as the comparison test (tests/engine/render/SoftwareTrianglesTest.cpp)
// pins it down against the installed library:
// - a vertex lands on whole pixels: x and y truncated towards zero, then doubled (one fixed-point
//   bit, so pixel centres are odd); a texture coordinate becomes the texel (int)(u * width);
// - a pixel is inside when its centre passes the three edge functions, with the top-left rule
//   (a bias of -1 on the other edges), so the two triangles of a quad never share a pixel;
// - its texel is the barycentric mix of the corners' texels, truncated, after the largest texel
//   column and row of the triangle are moved in by one;
// - two triangles that make an upright rectangle are copied as a rectangle instead when their
//   shared edge runs from the top left to the bottom right: such draws are left to SDL;
// - colour and alpha are modulated by the vertex colour (interpolated and truncated when the
//   corners differ), then premultiplied, then blended, each step x * y / 255 truncated.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class SoftwareTriangles {
  public:
    // SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND and SDL_BLENDMODE_ADD.
    enum class Blend { None, Blend, Add };

    // The surface's pixels and the rectangle drawing is clipped to (inside the surface).
    struct Target {
        std::uint32_t* pixels = nullptr;  // ARGB8888
        int pitch = 0;                    // bytes per row
        int width = 0, height = 0;
        SDL_Rect clip{};
    };
    // A software renderer's texture: ARGB8888 rows.
    struct Pixels {
        const std::uint32_t* argb = nullptr;
        int pitch = 0;  // bytes per row
        int width = 0, height = 0;
    };
    // The texels of textured triangles: the texture's device copy.
    using Picture = Pixels;

    // True when the SDL in use is of the series whose arithmetic this repeats (2.26): with any
    // other, leave the triangles to SDL (the comparison test tells whether they still match).
    static bool matchesLinkedSdl();

    // Draws the triangles of `indices` (every three vertices in order when indexCount is 0), in
    // target pixels, as SDL_RenderGeometry would with the texture's blend mode `blend`. False,
    // drawing nothing, when any triangle is beyond what this reproduces exactly (a position or
    // texture coordinate that is not finite or out of range, a sum that would overflow SDL's
    // 32-bit arithmetic, two triangles SDL may copy as a rectangle, a bad index or count): the
    // caller leaves those to SDL.
    bool draw(const Target& target, const Picture& picture, const SDL_Vertex* vertices,
              int vertexCount, const int* indices, int indexCount, Blend blend);

    // Draws untextured triangles of one colour as SDL_RenderGeometry would with the draw blend
    // mode `blend` (None or Blend; SDL blends them through a picture of each triangle's box,
    // with its MMX blitter on x86-64, whose arithmetic this repeats). False, drawing nothing, for
    // corners of different colours, additive blending, a translucent colour blended on another
    // processor, or anything `draw` refuses.
    bool fill(const Target& target, const SDL_Vertex* vertices, int vertexCount, const int* indices,
              int indexCount, Blend blend);

    // Copies `from` (inside the picture) one pixel for one onto the target, its top left at
    // `to`, clipped, as SDL_RenderCopy does from a texture with blend mode `blend` (None or
    // Blend) and colour and alpha modulation `mod`: with SDL's MMX blitter's arithmetic when
    // blending without modulation (x86-64 only), its generated blitters' otherwise. False,
    // drawing nothing, for additive blending, a rectangle outside the picture, or an unmodulated
    // blend on another processor.
    static bool copy(const Target& target, const Pixels& picture, const SDL_Rect& from,
                     SDL_Point to, Blend blend, SDL_Color mod);

    // One corner in SDL's integers: position in half pixels, texel, colour.
    struct Corner {
        int x, y;
        int u, v;
        SDL_Color color;
    };

  private:
    bool prepare(const Picture& picture, const SDL_Vertex& vertex, Corner& corner) const;

    // Three per triangle, reused between draws: the corners and their vertices' indices.
    std::vector<Corner> corners_;
    std::vector<int> order_;
    // Per pixel column of a triangle's box: the byte offsets of texel columns, and what a row's
    // texels give their pixels (the sources, then the factors kept of the pixels).
    std::vector<int> columns_;
    std::vector<std::uint32_t> terms_;
};

}  // namespace engine
