#pragma once
// Drawing interface used by the nodes. Coordinates are design units, y up; the renderer maps them
// to its target's pixels (with the design-resolution policy's scale, offset and bands).
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

enum class BlendMode { Normal, Additive };

struct Vertex {
    Vec2 position;  // design units
    Color4B color;  // multiplies the texture colour
    Vec2 uv;        // 0..1 in the texture
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Starts a frame: clears the target, bands included, with `clear`.
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;

    // Triangles; `texture` may be null for solid colour. `indices` index into `vertices`.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;

    // A textured quad: the `sourcePixels` part of the texture stretched over the rectangle
    // (0, 0, size) of a node's space, mapped to design space by `world`.
    void drawTexturedQuad(const Texture* texture, const Rect& sourcePixels, Size size,
                          const AffineTransform& world, Color4B color,
                          BlendMode blend = BlendMode::Normal);
    // A solid rectangle (0, 0, size) of a node's space.
    void drawSolidQuad(Size size, const AffineTransform& world, Color4B color);

    // Warming, between frames: the draws between beginWarm and endWarm (the next frame's scene
    // visited) write nothing and count nothing; they make ready what the same draws of the next
    // frame would make first (a picture's device copy, a stretched copy that draw would keep),
    // a bounded amount a pass (a renderer's own measure). endWarm: true when it made any.
    virtual void beginWarm() {}
    virtual bool endWarm() { return false; }
    // Between frames: makes the picture's device copy now, so that the first frame drawing it
    // does not (a picture read ahead). Nothing where copies are made otherwise.
    virtual void makeReady(const Texture&) {}

    // Number of drawTriangles calls since beginFrame (for benchmarks and tests).
    int drawCallCount() const { return drawCalls_; }

  protected:
    int drawCalls_ = 0;
};

}  // namespace engine
