/*
 * Builds a quad's four corners from a size and a transform and passes them to drawTriangles as two
 * triangles sharing the diagonal from corner 0 to corner 2.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

namespace engine {

void Renderer::drawTexturedQuad(const Texture* texture, const Rect& src, Size size,
                                const AffineTransform& world, Color4B color, BlendMode blend) {
    // An empty texture would make the divisions below divide by zero.
    if (!texture || texture->pixelWidth() == 0 || texture->pixelHeight() == 0)
        return;
    const float tw = static_cast<float>(texture->pixelWidth());
    const float th = static_cast<float>(texture->pixelHeight());
    // Pixels become fractions of the texture: x 64 and width 32 in a 256-pixel texture give u 0.25
    // to 0.375.
    const float u0 = src.minX() / tw, u1 = src.maxX() / tw;
    // Texture rows run from the top; node space runs up.
    const float v0 = src.minY() / th, v1 = src.maxY() / th;
    // The lower corners take v1, the bottom edge of the source rectangle, so the picture stands
    // upright.
    Vertex v[4] = {
        {world.apply({0, 0}), color, {u0, v1}},
        {world.apply({size.width, 0}), color, {u1, v1}},
        {world.apply({size.width, size.height}), color, {u1, v0}},
        {world.apply({0, size.height}), color, {u0, v0}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, v, 4, idx, 6, blend);
}

void Renderer::drawSolidQuad(Size size, const AffineTransform& world, Color4B color) {
    Vertex v[4] = {
        {world.apply({0, 0}), color, {0, 0}},
        {world.apply({size.width, 0}), color, {0, 0}},
        {world.apply({size.width, size.height}), color, {0, 0}},
        {world.apply({0, size.height}), color, {0, 0}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Normal);
}

}  // namespace engine
