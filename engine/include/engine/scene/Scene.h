#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of a screen. It covers the window (its size is the window size in design units) and
// ignores its anchor for positioning.
class Scene : public Node {
  public:
    static RefPtr<Scene> create() { return makeRef<Scene>(); }
    Scene();
    const char* kindName() const override { return "scene"; }
};

// A full-window container, positioned by its origin.
class Layer : public Node {
  public:
    static RefPtr<Layer> create() { return makeRef<Layer>(); }
    Layer();
    const char* kindName() const override { return "layer"; }
};

// A layer filled with one colour (alpha from the colour times the node's opacity).
class ColorLayer : public Layer {
  public:
    static RefPtr<ColorLayer> create(Color4B color) { return makeRef<ColorLayer>(color); }
    static RefPtr<ColorLayer> create(Color4B color, Size size);
    explicit ColorLayer(Color4B color = {0, 0, 0, 0});
    const char* kindName() const override { return "colorLayer"; }
    void setFillColor(Color4B c);
    Color4B getFillColor() const;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;
};

}  // namespace engine
