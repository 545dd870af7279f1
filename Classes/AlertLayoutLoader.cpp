/*
 * Hands the layout reader a new, still unfilled AlertLayout per call.
 */
#include "AlertLayoutLoader.h"

#include "AlertLayout.h"

engine::RefPtr<engine::Node> AlertLayoutLoader::createNode() {
    return engine::makeRef<AlertLayout>();
}
