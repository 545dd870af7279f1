/*
 * Gives the layout library one loader for each of three dialog classes, filed under the class's
 * own kClassName; each loader is handed over as a unique_ptr, so the caller keeps none.
 */
#include "GameLoaders.h"

#include <memory>

#include "AlertLayout.h"
#include "AlertLayoutLoader.h"
#include "Game5/HelpLayer.h"
#include "Game5/HelpLayerLoader.h"
#include "NoCoinsLayout.h"
#include "NoCoinsLayoutLoader.h"
#include "engine/layout/LayoutReader.h"

namespace preview {

void registerGameLoaders(engine::LoaderLibrary& library) {
    library.registerLoader(NoCoinsLayout::kClassName, std::make_unique<NoCoinsLayoutLoader>());
    library.registerLoader(AlertLayout::kClassName, std::make_unique<AlertLayoutLoader>());
    library.registerLoader(HelpLayer::kClassName, std::make_unique<HelpLayerLoader>());
}

}  // namespace preview
