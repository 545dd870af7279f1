/*
 * Registers the basic node kinds with LayoutReader, each with a function that creates the node
 * and, for the colour layer, one that applies its colour. registerAll adds these and the scene
 * kinds, and does so on its first call only.
 */
#include "layout/LayoutKinds.h"
#include "layout/LayoutValues.h"

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"

namespace engine::layout_kinds {

void registerCoreKinds() {
    LayoutReader::registerKind("node",
                               {[](const Value&, LayoutReader&) { return Node::create(); }, {}});
    LayoutReader::registerKind(
        "layer", {[](const Value&, LayoutReader&) -> RefPtr<Node> { return Layer::create(); }, {}});
    LayoutReader::registerKind(
        "scene", {[](const Value&, LayoutReader&) -> RefPtr<Node> { return Scene::create(); }, {}});
    LayoutReader::registerKind(
        "colorLayer",
        {[](const Value&, LayoutReader&) -> RefPtr<Node> {
             return ColorLayer::create({0, 0, 0, 0});
         },
         [](Node& node, const Value& p, LayoutReader& reader) {
             // When the layout names a class, a loader may have made the node, so it need not be a
             // ColorLayer. The cast gives null then, and the colour is left for the reader to
             // apply.
             if (auto* layer = dynamic_cast<ColorLayer*>(&node); layer && p.has("color")) {
                 layer->setFillColor(layout_values::color4(p["color"], layer->getFillColor(),
                                                           {reader.sourceName(), "color"}));
             }
         }});
}

void registerAll() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCoreKinds();
    registerSceneKinds();
}

}  // namespace engine::layout_kinds
