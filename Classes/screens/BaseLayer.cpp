#include "screens/BaseLayer.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

BaseLayer::BaseLayer() {
    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](engine::Touch&) { return true; };
    // The dispatcher holds the listener; it is served only while this layer is in the running
    // scene and goes away when the layer is destroyed.
    engine::Runtime::instance().events().addTouchListener(listener.get(), this);
}

BaseLayer::~BaseLayer() = default;
