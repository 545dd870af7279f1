#include "render/PngInflate.h"

#include <libdeflate.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "render/PixelRows.h"

namespace engine::png_inflate {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Output bytes one byte of a deflate stream can give at most, rounded up (as Image.cpp).
constexpr std::uint64_t kMostDeflateRatio = 1100;
constexpr int kRgba = 6, kPalette = 3;  // IHDR colour types

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> kept(
        libdeflate_alloc_decompressor());
    return kept.get();
}

struct Chunks {
    int width = 0, height = 0, colourType = 0;
    const std::uint8_t* palette = nullptr;  // RGB triples
    int paletteEntries = 0;
    const std::uint8_t* alpha = nullptr;  // tRNS: one alpha per palette entry
    int alphaEntries = 0;
    std::vector<std::uint8_t> data;  // the IDAT chunks' bytes, one zlib stream
};

// A chunk type libpng reads at all: four ASCII letters.
bool lettersOnly(const std::uint8_t* type) {
    for (int i = 0; i < 4; ++i) {
        if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
            return false;
    }
    return true;
}

// Reads the chunks, checking each CRC; false for anything this reader leaves to libpng. What
// libpng refuses (chunk types not of letters, sides past its built-in limits) is left to it as
// well, so that no file reads here that it would refuse; so are chunks longer than the most it
// allocates for one.
bool readChunks(std::string_view bytes, Chunks& c) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 8 || std::memcmp(p, kSignature, 8) != 0)
        return false;
    bool header = false, dataSeen = false, dataEnded = false;
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint32_t length = bigEndian(p + at);
        if (length > size - at - 12 || length > PNG_USER_CHUNK_MALLOC_MAX)
            return false;
        const std::uint8_t* type = p + at + 4;
        if (!lettersOnly(type))
            return false;
        const std::uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(body + length))
            return false;
        at += 12 + length;
        const bool isData = std::memcmp(type, "IDAT", 4) == 0;
        if (isData && dataEnded)
            return false;  // image data in two runs
        dataEnded = dataEnded || (!isData && dataSeen);
        dataSeen = dataSeen || isData;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || length != 13)
                return false;
            header = true;
            const std::uint32_t w = bigEndian(body), h = bigEndian(body + 4);
            c.colourType = body[9];
            // 8 bits a sample, deflate, adaptive filters, not interlaced.
            if (w == 0 || h == 0 || w > PNG_USER_WIDTH_MAX || h > PNG_USER_HEIGHT_MAX ||
                body[8] != 8 || (c.colourType != kRgba && c.colourType != kPalette) ||
                body[10] != 0 || body[11] != 0 || body[12] != 0) {
                return false;
            }
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else if (!header) {
            return false;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (c.palette || dataSeen || length % 3 != 0 || length == 0 || length > 768)
                return false;
            c.palette = body;
            c.paletteEntries = static_cast<int>(length / 3);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (c.colourType != kPalette || !c.palette || c.alpha || dataSeen ||
                length > static_cast<std::uint32_t>(c.paletteEntries)) {
                return false;
            }
            c.alpha = body;
            c.alphaEntries = static_cast<int>(length);
        } else if (isData) {
            c.data.insert(c.data.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return !c.data.empty() && (c.colourType != kPalette || c.palette);
        } else if (!(type[0] & 0x20)) {
            return false;  // a critical chunk this reader does not know
        }
    }
    return false;  // no IEND
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter into `out`, `above` being the row before (zeros for the first).
bool unfilter(std::uint8_t kind, const std::uint8_t* in, const std::uint8_t* above,
              std::uint8_t* out, std::size_t n, std::size_t bpp) {
    switch (kind) {
        case 0:
            std::memcpy(out, in, n);
            return true;
        case 1:
            for (std::size_t i = 0; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + (i >= bpp ? out[i - bpp] : 0));
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < n; ++i) {
                const int left = i >= bpp ? out[i - bpp] : 0;
                out[i] = static_cast<std::uint8_t>(in[i] + ((left + above[i]) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < n; ++i) {
                const int left = i >= bpp ? out[i - bpp] : 0;
                const int corner = i >= bpp ? above[i - bpp] : 0;
                out[i] = static_cast<std::uint8_t>(in[i] + paeth(left, above[i], corner));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<Image> decodeSimplePng(std::string_view bytes) {
    Chunks c;
    if (!readChunks(bytes, c))
        return std::nullopt;
    const std::size_t bpp = c.colourType == kRgba ? 4 : 1;
    const std::size_t rowBytes = static_cast<std::size_t>(c.width) * bpp;
    const std::size_t stored = (rowBytes + 1) * static_cast<std::size_t>(c.height);
    // The limits libpng's reading applies (Image.cpp), left to it to report.
    if (static_cast<std::uint64_t>(c.width) * c.height * 4 >
            static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ||
        stored / kMostDeflateRatio > bytes.size()) {
        return std::nullopt;
    }
    // zlib, behind libpng, refuses a distance past the window the stream's header declares, and
    // libdeflate does not look: a window smaller than the rows is left to libpng.
    const int windowBits = 8 + (c.data[0] >> 4);
    if (windowBits < 15 && stored > std::size_t{1} << windowBits)
        return std::nullopt;
    libdeflate_decompressor* d = decompressor();
    PixelBytes filtered(stored);  // written whole by the inflate, so not zeroed first
    std::size_t got = 0;
    if (!d ||
        libdeflate_zlib_decompress(d, c.data.data(), c.data.size(), filtered.data(), stored,
                                   &got) != LIBDEFLATE_SUCCESS ||
        got != stored) {
        return std::nullopt;
    }

    Image image;
    image.width = c.width;
    image.height = c.height;
    image.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
    std::uint8_t colours[256][4];
    paletteColours(c.palette, c.paletteEntries, c.alpha, c.alphaEntries, colours);
    // Palette rows are unfiltered into two index rows in turn, RGBA rows straight into place.
    PixelBytes indices(c.colourType == kPalette ? 2 * rowBytes : 0);
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* above = zeros.data();
    for (int y = 0; y < c.height; ++y) {
        const std::uint8_t* in = filtered.data() + (rowBytes + 1) * static_cast<std::size_t>(y);
        std::uint8_t* rgbaRow = image.rgba.data() + static_cast<std::size_t>(c.width) * 4 * y;
        std::uint8_t* out = c.colourType == kRgba
                                ? rgbaRow
                                : indices.data() + rowBytes * static_cast<std::size_t>(y % 2);
        if (!unfilter(in[0], in + 1, above, out, rowBytes, bpp))
            return std::nullopt;
        if (c.colourType == kPalette)
            pixel_rows::lookUpColours(out, colours, rgbaRow, static_cast<std::size_t>(c.width));
        above = out;
    }
    return image;
}

}  // namespace engine::png_inflate
