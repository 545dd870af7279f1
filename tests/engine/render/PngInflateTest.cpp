// The one-pass reader of the game's own PNG pictures (render/PngInflate.h) against what a PNG
// means: seeded random pictures with every row filter, palettes of every length with partial
// transparency and indices past them, image data in several chunks; the pictures it leaves to
// libpng; and every picture the game ships, against libpng's own reading.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "render/PngInflate.h"

using engine::Image;
using engine::png_inflate::decodeSimplePng;

namespace {

using Bytes = std::vector<std::uint8_t>;

bool same(const engine::PixelBytes& a, const Bytes& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift & 0xFF));
}

void chunk(std::string& out, const char* type, const Bytes& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    std::string typed(type, 4);
    typed.append(body.begin(), body.end());
    out += typed;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The signature and header of an 8-bit picture, not interlaced.
std::string fileStart(std::uint32_t width, std::uint32_t height, int colourType) {
    std::string out = "\x89PNG\r\n\x1a\n";
    Bytes header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    header[8] = 8;
    header[9] = static_cast<std::uint8_t>(colourType);
    chunk(out, "IHDR", header);
    return out;
}

// A picture of raw samples (RGBA or palette indices), each row filtered with a random filter,
// deflated, and its image data cut into `parts` IDAT chunks.
struct Picture {
    int width, height, colourType;
    Bytes samples;
    Bytes palette, alpha;  // PLTE and tRNS bodies
    int parts = 1;
    int level = 9;

    std::string encode(std::mt19937& random) const {
        const std::size_t bpp = colourType == 6 ? 4 : colourType == 2 ? 3 : 1, row = width * bpp;
        Bytes filtered;
        for (int y = 0; y < height; ++y) {
            const int kind = static_cast<int>(random() % 5);
            filtered.push_back(static_cast<std::uint8_t>(kind));
            const std::uint8_t* cur = samples.data() + row * y;
            const std::uint8_t* up = y > 0 ? cur - row : nullptr;
            for (std::size_t i = 0; i < row; ++i) {
                const int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0,
                          c = up && i >= bpp ? up[i - bpp] : 0;
                const int predicted = kind == 1   ? a
                                      : kind == 2 ? b
                                      : kind == 3 ? (a + b) / 2
                                      : kind == 4 ? paeth(a, b, c)
                                                  : 0;
                filtered.push_back(static_cast<std::uint8_t>(cur[i] - predicted));
            }
        }
        uLongf packedSize = compressBound(filtered.size());
        Bytes packed(packedSize);
        compress2(packed.data(), &packedSize, filtered.data(), filtered.size(), level);
        packed.resize(packedSize);

        std::string out = fileStart(width, height, colourType);
        chunk(out, "tEXt", Bytes{'a', 0, 'b'});  // ancillary: skipped
        if (!palette.empty())
            chunk(out, "PLTE", palette);
        if (!alpha.empty())
            chunk(out, "tRNS", alpha);
        const std::size_t step = packed.size() / parts + 1;
        for (std::size_t at = 0; at < packed.size(); at += step) {
            chunk(out, "IDAT",
                  Bytes(packed.begin() + at, packed.begin() + std::min(packed.size(), at + step)));
        }
        chunk(out, "IEND", {});
        return out;
    }

    // The RGBA bytes the picture means: palette colours with their tRNS alpha (255 past it),
    // opaque black past the palette.
    Bytes rgba() const {
        if (colourType == 6)
            return samples;
        Bytes out;
        for (std::uint8_t i : samples) {
            const bool inPalette = i * 3u < palette.size();
            out.insert(out.end(), {inPalette ? palette[i * 3] : std::uint8_t{0},
                                   inPalette ? palette[i * 3 + 1] : std::uint8_t{0},
                                   inPalette ? palette[i * 3 + 2] : std::uint8_t{0},
                                   i < alpha.size() ? alpha[i] : std::uint8_t{255}});
        }
        return out;
    }
};

Picture randomPicture(std::mt19937& random, int colourType) {
    Picture p{static_cast<int>(1 + random() % 40),
              static_cast<int>(1 + random() % 40),
              colourType,
              {},
              {},
              {}};
    const std::size_t count = static_cast<std::size_t>(p.width) * p.height;
    // Runs of repeated samples, as in real pictures, among noise.
    Bytes samples;
    const std::size_t bpp = colourType == 6 ? 4 : 1;
    while (samples.size() < count * bpp) {
        Bytes sample(bpp);
        for (auto& s : sample)
            s = static_cast<std::uint8_t>(random());
        for (int n = static_cast<int>(random() % 6); n >= 0 && samples.size() < count * bpp; --n)
            samples.insert(samples.end(), sample.begin(), sample.end());
    }
    p.samples = samples;
    if (colourType == 3) {
        p.palette.resize(3 * (1 + random() % 256));
        for (auto& b : p.palette)
            b = static_cast<std::uint8_t>(random());
        p.alpha.resize(random() % (p.palette.size() / 3 + 1));
        for (auto& b : p.alpha)
            b = static_cast<std::uint8_t>(random());
    }
    p.parts = static_cast<int>(1 + random() % 3);
    p.level = static_cast<int>(random() % 10);
    return p;
}

TEST(PngInflate, RandomPicturesReadAsTheyAreMeant) {
    std::mt19937 random(20270103);
    for (int n = 0; n < 300; ++n) {
        const Picture picture = randomPicture(random, n % 2 ? 6 : 3);
        const std::string file = picture.encode(random);
        const std::optional<Image> fast = decodeSimplePng(file);
        ASSERT_TRUE(fast) << "case " << n;
        EXPECT_EQ(fast->width, picture.width);
        EXPECT_EQ(fast->height, picture.height);
        ASSERT_TRUE(same(fast->rgba, picture.rgba())) << "case " << n;
        const std::optional<Image> decoded = engine::decodeImage(file);
        ASSERT_TRUE(decoded && same(decoded->rgba, picture.rgba())) << "case " << n;
    }
}

// Damaged files and kinds it does not read are left to libpng: nothing here, libpng's own
// answer from decodeImage.
TEST(PngInflate, LeavesOtherAndDamagedPicturesToLibpng) {
    std::mt19937 random(7);
    Picture rgba = randomPicture(random, 6);
    const std::string good = rgba.encode(random);
    std::string damaged = good;
    damaged[damaged.size() - 20] ^= 0x40;  // inside the last IDAT: its CRC fails
    EXPECT_FALSE(decodeSimplePng(damaged));
    std::string error;
    EXPECT_FALSE(engine::decodeImage(damaged, &error));
    EXPECT_FALSE(error.empty());

    Picture rgb = rgba;
    rgb.colourType = 2;  // the same bytes read as RGB: not one of the game's kinds
    rgb.samples.resize(rgb.samples.size() * 3 / 4);
    const std::string rgbFile = rgb.encode(random);
    EXPECT_FALSE(decodeSimplePng(rgbFile));
    EXPECT_TRUE(engine::decodeImage(rgbFile));

    EXPECT_FALSE(decodeSimplePng(good.substr(0, good.size() - 12)));  // no IEND
    EXPECT_FALSE(decodeSimplePng("not a picture"));
}

// Damage that keeps every CRC right (a broken stream, rows too short or long, bad filters, odd
// headers): never a crash, and a picture only of the size the header gives.
TEST(PngInflate, DamageBehindGoodCrcsIsRefusedOrReadWhole) {
    std::mt19937 random(11);
    for (int n = 0; n < 400; ++n) {
        Picture picture = randomPicture(random, n % 2 ? 6 : 3);
        std::string file = picture.encode(random);
        // Rewrite one byte of a chunk body (past the signature) and put its CRC right again.
        std::size_t at = 8;
        std::vector<std::size_t> starts;
        while (at + 12 <= file.size()) {
            starts.push_back(at);
            const auto* p = reinterpret_cast<const std::uint8_t*>(file.data() + at);
            at += 12 + (std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]);
        }
        const std::size_t start = starts[random() % starts.size()];
        const auto* p = reinterpret_cast<const std::uint8_t*>(file.data() + start);
        const std::uint32_t length = std::uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3];
        if (length == 0)
            continue;
        file[start + 8 + random() % length] = static_cast<char>(random());
        const std::uint32_t crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(file.data() + start + 4), length + 4));
        for (int i = 0; i < 4; ++i)
            file[start + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        if (const std::optional<Image> image = decodeSimplePng(file)) {
            ASSERT_EQ(image->rgba.size(),
                      static_cast<std::size_t>(image->width) * image->height * 4);
        }
    }
}

// A palette picture of `width` x `height`, every row the same indices, `before` written ahead of
// its image data, and the image data as `parts` chunks with `between` written after the first;
// its zlib header declares a window of 2^(8 + `window`) bytes.
std::string paletteFile(std::uint32_t width, std::uint32_t height, const std::string& before,
                        int parts = 1, const std::string& between = "", int window = 7) {
    Bytes raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (std::uint32_t x = 0; x < width; ++x)
            raw.push_back(static_cast<std::uint8_t>((x * x + 7 * x) % 251));
    }
    uLongf packedSize = compressBound(raw.size());
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), raw.size(), 9);
    packed.resize(packedSize);
    packed[0] = static_cast<std::uint8_t>(window << 4 | 8);
    const int level = packed[1] & 0xE0;
    packed[1] = static_cast<std::uint8_t>(level + (31 - (packed[0] * 256 + level) % 31) % 31);
    std::string out = fileStart(width, height, 3);
    chunk(out, "PLTE", {10, 20, 30});
    out += before;
    if (parts == 2) {
        chunk(out, "IDAT", {});
        out += between;
    }
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::string chunkOf(const char* type, const Bytes& body) {
    std::string out;
    chunk(out, type, body);
    return out;
}

// What libpng refuses, with every CRC right, is refused here too: the reader must not turn a
// picture the game could not show into one it shows.
TEST(PngInflate, RefusesWhatLibpngRefuses) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a chunk type of other bytes than letters", paletteFile(2, 1, chunkOf("t\xab\xb1S", {1}))},
        {"wider than libpng's limit", paletteFile(1000001, 1, "")},
        {"taller than libpng's limit", paletteFile(1, 1000001, "")},
        {"image data in two runs after an empty chunk",
         paletteFile(2, 1, "", 2, chunkOf("tEXt", {'a', 0, 'b'}))},
        {"distances past the window the stream declares", paletteFile(300, 4, "", 1, "", 0)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decodeSimplePng(c.file)) << c.what;
        EXPECT_FALSE(engine::decodeImage(c.file)) << c.what;
    }
    // The same pictures without the fault read, by both.
    for (const std::string& file :
         {paletteFile(2, 1, chunkOf("tEXt", {1})), paletteFile(1000000, 1, ""),
          paletteFile(2, 1, "", 2), paletteFile(300, 4, ""), paletteFile(60, 4, "", 1, "", 0)}) {
        EXPECT_TRUE(decodeSimplePng(file));
        EXPECT_TRUE(engine::decodeImage(file));
    }
}

// libpng's reading of a file, through its simplified API, as RGBA.
std::optional<Bytes> libpngRgba(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Bytes out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
        return std::nullopt;
    return out;
}

TEST(PngInflate, EveryShippedPictureReadsAsLibpngReadsIt) {
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PROJECT_RESOURCES_DIR)) {
        if (entry.path().extension() != ".png")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::optional<Image> fast = decodeSimplePng(bytes.str());
        ASSERT_TRUE(fast) << entry.path();
        const std::optional<Bytes> reference = libpngRgba(bytes.str());
        ASSERT_TRUE(reference) << entry.path();
        EXPECT_TRUE(same(fast->rgba, *reference)) << entry.path();
        ++read;
    }
    EXPECT_GT(read, 50);
}

}  // namespace
