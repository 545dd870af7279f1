#pragma once
// The game's own PNG pictures (8 bits a sample, RGBA or palette, not interlaced: what
// tools/encode-pngs and the picture and font makers write) read in one pass where libdeflate is
// there (the desktop build): the whole image data inflated at once, a few times fewer
// instructions than zlib's inflate behind libpng, which is most of a launch's picture reading.
// Every chunk's CRC and the stream's Adler-32 sum are checked. Gives exactly the RGBA bytes of
// libpng's reading (engine/src/render/Image.cpp); any other picture, and any damaged one, is
// left to libpng, which also words the errors. One exception: libdeflate decodes a few streams
// zlib calls invalid (the fixed code's length symbols 286 and 287, a repeat of code lengths
// past the code's end), so a made-up file of them, with every CRC and the Adler-32 sum right,
// reads here though libpng refuses it; it is read within its buffers all the same.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/Image.h"

namespace engine::png_inflate {

// The picture, or nothing when it is not one of those above, is damaged, or libdeflate is not
// in this build.
std::optional<Image> decodeSimplePng(std::string_view bytes);

// RGBA of each palette index: the palette's colour (`entries` RGB triples) with its tRNS alpha
// (255 past the `alphas` listed); opaque black past the palette.
void paletteColours(const std::uint8_t* rgb, int entries, const std::uint8_t* alpha, int alphas,
                    std::uint8_t (&colours)[256][4]);

}  // namespace engine::png_inflate
