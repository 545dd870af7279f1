/*
 * Gives the layout reader a new NoCoinsLayout on each createNode call.
 */
#include "NoCoinsLayoutLoader.h"

#include "NoCoinsLayout.h"

engine::RefPtr<engine::Node> NoCoinsLayoutLoader::createNode() {
    return engine::makeRef<NoCoinsLayout>();
}
