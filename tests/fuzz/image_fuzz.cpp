// Fuzz entry for PNG decoding (libFuzzer): the input, after the PNG signature that the entry
// puts in front, goes through decodeImage (libpng straight into RGBA). The entry rewrites each
// chunk's CRC first, so that changed chunk contents reach the decoder instead of being refused
// at the CRC check. Other formats are SDL_image's own readers and are left out. Not part of the
// test programs; see docs/fuzzing.md. Any bytes must decode or be refused, and a decoded
// picture must hold exactly its pixels.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Image.h"

namespace {

std::uint32_t readBig(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
           static_cast<unsigned char>(s[at + 3]);
}

void fixCrcs(std::string& file) {
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = readBig(file, at);
        if (length > file.size() - at - 12)
            return;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), length + 4));
        for (int k = 0; k < 4; ++k)
            file[at + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string file = "\x89PNG\r\n\x1a\n";
    file.append(reinterpret_cast<const char*>(data), size);
    fixCrcs(file);
    const auto image = engine::decodeImage(file);
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4))
        std::abort();
    return 0;
}
