#pragma once
// Makes HelpLayer objects for the layout reader (class name "HelpLayer").
#include "engine/layout/LayoutReader.h"

class HelpLayerLoader : public engine::NodeLoader {
  public:
    engine::RefPtr<engine::Node> createNode() override;
};
