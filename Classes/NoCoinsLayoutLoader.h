#pragma once
// Makes NoCoinsLayout objects for the layout reader (class name "NoCoinsLayout").
#include "engine/layout/LayoutReader.h"

class NoCoinsLayoutLoader : public engine::NodeLoader {
  public:
    engine::RefPtr<engine::Node> createNode() override;
};
