#pragma once
// Pictures as plain RGBA bytes (straight alpha, rows from the top), and reading and writing them
// as files. Textures are made from these; screenshots are saved from them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/PixelBytes.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    PixelBytes rgba;  // width * height * 4 bytes

    // The pixel at column x, row y (row 0 at the top); transparent black outside the picture.
    Color4B pixel(int x, int y) const;
};

// Decodes a picture file's bytes (PNG with libpng; whatever else SDL_image reads, the library
// opened on first need). On failure returns nullopt and says why in `error`. Logs nothing.
std::optional<Image> decodeImage(std::string_view bytes, std::string* error = nullptr);
// Writes `image` as a PNG file. On failure returns false and says why in `error`.
bool savePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
