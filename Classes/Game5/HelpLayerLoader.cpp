/*
 * Hands the caller a new HelpLayer, typed as its base node.
 */
#include "Game5/HelpLayerLoader.h"

#include "Game5/HelpLayer.h"

engine::RefPtr<engine::Node> HelpLayerLoader::createNode() {
    return engine::makeRef<HelpLayer>();
}
