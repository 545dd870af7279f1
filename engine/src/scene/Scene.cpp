/*
 * Gives scenes and layers the window's size and a centred anchor that positioning ignores, and
 * adds a layer that fills its rectangle with one colour.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Runtime::instance().getWinSize());
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Runtime::instance().getWinSize());
}

RefPtr<ColorLayer> ColorLayer::create(Color4B color, Size size) {
    auto layer = makeRef<ColorLayer>(color);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Color4B color) {
    setFillColor(color);
}

// The fill has no storage of its own: it is split into the node's colour and opacity, so changing
// either changes the fill.
void ColorLayer::setFillColor(Color4B c) {
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
}

Color4B ColorLayer::getFillColor() const {
    Color3B c = getColor();
    return {c.r, c.g, c.b, getOpacity()};
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    Color3B c = getColor();
    // Alpha comes from the opacity passed in, not from getFillColor.
    renderer.drawSolidQuad(getContentSize(), world, {c.r, c.g, c.b, opacity});
}

}  // namespace engine
