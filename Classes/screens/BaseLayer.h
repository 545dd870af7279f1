#pragma once
// The base of every dialog: a layer that claims and swallows every touch that reaches it, at its
// place in the node tree. The dialog's own buttons are drawn above it and take their touches
// first; everything drawn beneath it, and every listener served after the node tree (the boards'
// fixed-priority ones), sees nothing while it is in the running scene.
#include "engine/scene/Scene.h"

class BaseLayer : public engine::Layer {
  public:
    BaseLayer();
    ~BaseLayer() override;
};
