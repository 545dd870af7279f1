#pragma once
// The game's own loaders, for previews that show a screen as the game builds it (its class sets
// fonts, colours and texts in code when loading ends).
namespace engine {
class LoaderLibrary;
}

namespace preview {

// Registers a loader for every game class the preview knows: the dialogs NoCoinsLayout,
// AlertLayout and HelpLayer.
void registerGameLoaders(engine::LoaderLibrary& library);

}  // namespace preview
