// Fuzz entry for PNG decoding (libFuzzer): the bytes after the PNG signature (which the entry
// puts in front) go through decodeImage, libpng straight into RGBA. Other formats are SDL_image's
// own readers and are left out. Not part of the test programs; see docs/fuzzing.md. Any bytes
// must decode or be refused, and a decoded picture must hold exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string file = "\x89PNG\r\n\x1a\n";
    file.append(reinterpret_cast<const char*>(data), size);
    const auto image = engine::decodeImage(file);
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4))
        std::abort();
    return 0;
}
