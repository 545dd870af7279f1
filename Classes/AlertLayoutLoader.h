#pragma once
// Makes AlertLayout objects for the layout reader (class name "AlertLayout").
#include "engine/layout/LayoutReader.h"

class AlertLayoutLoader : public engine::NodeLoader {
  public:
    engine::RefPtr<engine::Node> createNode() override;
};
