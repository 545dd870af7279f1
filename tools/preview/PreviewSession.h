#pragma once
// Renders one layout file in one language, headless, into a PNG file.
#include <string>
#include <vector>

#include "PreviewOptions.h"

namespace preview {

// The languages the game ships texts for, English first.
const std::vector<std::string>& shippedLanguages();

// The resource root used when the options name none: the repository's Resources folder.
std::string defaultResourcesRoot();

// Sets up the engine from scratch for `language` (roots, the game's search paths, the lookup
// dictionary, the device language, the design resolution, content scale 2, empty caches), reads
// the layout, optionally localizes it and runs a sequence, steps the frames and writes the last
// one to `pngPath`. False, with a line on stderr, when the layout cannot be read, the sequence
// is unknown or the PNG cannot be written.
bool renderLayout(const PreviewOptions& options, const std::string& language,
                  const std::string& pngPath);

}  // namespace preview
