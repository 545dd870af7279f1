#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

}  // namespace

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    if (at + 3 >= rgba.size())
        return {0, 0, 0, 0};
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::optional<Image> decodeImage(std::string_view bytes, std::string* error) {
    if (bytes.empty())
        return fail(error, "the file is empty"), std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return fail(error, SDL_GetError()), std::nullopt;
    SurfacePtr decoded(IMG_Load_RW(rw, 1));
    if (!decoded)
        return fail(error, IMG_GetError()), std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return fail(error, SDL_GetError()), std::nullopt;

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0)
        return fail(error, SDL_GetError()), std::nullopt;
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + rowBytes * y,
                    src + static_cast<std::size_t>(rgba->pitch) * y, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

bool savePng(const Image& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return fail(error, "the picture is empty or its byte count does not match its size");
    }
    // SDL only reads through the pointer here; the surface does not outlive this call.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return fail(error, SDL_GetError());
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        return fail(error, IMG_GetError());
    return true;
}

}  // namespace engine
