#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "render/PixelRows.h"
#include "render/PngInflate.h"
#include "resources/SharedLibrary.h"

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

// Output bytes one byte of a deflate stream can give at most, rounded up.
constexpr std::uint64_t kMostDeflateRatio = 1100;

// Hands libpng the file's bytes from memory.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->at)
        png_error(png, "the file ends inside the picture");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// Keeps libpng's message for the caller instead of printing it.
void keepError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// Sets up libpng to hand out 8-bit RGBA rows whatever the file holds (palette, grey, 16 bits,
// no alpha), the pixels SDL_image's reading and a conversion to RGBA gave.
void expandToRgba(png_structp png, png_infop info) {
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (depth == 16)
        png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The palette table of the file's PLTE and tRNS chunks (render/PngInflate.h).
void paletteColours(png_structp png, png_infop info, std::uint8_t (&colours)[256][4]) {
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_get_PLTE(png, info, &palette, &paletteSize);
    png_bytep alpha = nullptr;
    int alphaSize = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_get_tRNS(png, info, &alpha, &alphaSize, nullptr);
    static_assert(sizeof(png_color) == 3);
    png_inflate::paletteColours(reinterpret_cast<const std::uint8_t*>(palette), paletteSize, alpha,
                                alphaSize, colours);
}

// Decodes a PNG row by row straight into the image's RGBA buffer: no surface, no conversion
// after. The stream's Adler-32 sum is not computed: every chunk's CRC is still checked, which
// finds a damaged file as well. libpng reports errors by a long jump back here, so only plain
// data lives in this function; the caller owns the buffers.
bool decodePngInto(std::string_view bytes, Image& image, std::vector<png_bytep>& rows,
                   std::vector<std::uint8_t>& indices, std::string& why) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, keepError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = "out of memory";
        return false;
    }
    PngSource source{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readFromMemory);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // SDL surfaces and textures count bytes in int: a larger picture is refused here rather
    // than failing later.
    if (static_cast<std::uint64_t>(width) * height * 4 >
        static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        png_error(png, "the picture is too large");
    }
    // Deflate packs at most about 1032 bytes into one, so a file too short to hold its rows is
    // refused before the picture's memory is taken (a few bytes must not claim gigabytes).
    const std::uint64_t stored =
        (static_cast<std::uint64_t>(png_get_rowbytes(png, info)) + 1) * height;
    if (stored / kMostDeflateRatio > bytes.size())
        png_error(png, "the file is too short for the picture it declares");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Palette pictures (the screens' backgrounds) are read as indices and looked up here, a
    // few instructions a pixel against libpng's general expansion.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
        png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
        std::uint8_t colours[256][4];
        paletteColours(png, info, colours);
        if (png_get_bit_depth(png, info) < 8)
            png_set_packing(png);
        png_read_update_info(png, info);
        image.rgba.resize(rowBytes * height);
        indices.resize(width);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, indices.data(), nullptr);
            pixel_rows::lookUpColours(indices.data(), colours, image.rgba.data() + rowBytes * y,
                                      width);
        }
    } else {
        expandToRgba(png, info);
        image.rgba.resize(rowBytes * height);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = image.rgba.data() + rowBytes * y;
        png_read_image(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::optional<Image> decodePng(std::string_view bytes, std::string* error) {
    if (std::optional<Image> simple = png_inflate::decodeSimplePng(bytes))
        return simple;
    Image image;
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> indices;
    std::string why;
    if (!decodePngInto(bytes, image, rows, indices, why))
        return fail(error, why.empty() ? "not a readable PNG" : why), std::nullopt;
    return image;
}

// SDL_image's reader, for pictures that are not PNG. Where the build names the library (the
// desktop build) it is opened on first use (resources/SharedLibrary.h): a launch, whose pictures
// are all PNG, does not load it and the picture libraries behind it. Null, with the reason in
// `error`, when it cannot be loaded.
decltype(&IMG_Load_RW) imageLoader(std::string* error) {
#ifdef ENGINE_SDL_IMAGE_LIBRARY
    static const auto load = [] {
        SharedLibrary library(ENGINE_SDL_IMAGE_LIBRARY);
        decltype(&IMG_Load_RW) function = nullptr;
        library.find("IMG_Load_RW", function);
        return std::make_pair(function, library.error());
    }();
    if (!load.first && error)
        *error = load.second;
    return load.first;
#else
    (void)error;
    return &IMG_Load_RW;
#endif
}

bool isPng(std::string_view bytes) {
    return bytes.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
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
    if (isPng(bytes))
        return decodePng(bytes, error);
    std::string missing;
    const auto load = imageLoader(&missing);
    if (!load)
        return fail(error, "not a PNG, and SDL_image cannot be loaded (" + missing + ")"),
               std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return fail(error, SDL_GetError()), std::nullopt;
    SurfacePtr decoded(load(rw, 1));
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
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        const std::string why = png.message;
        png_image_free(&png);
        return fail(error, why);
    }
    return true;
}

}  // namespace engine
