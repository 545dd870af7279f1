// The four-pixels-at-a-time loops of picture loading give what a loop over single pixels
// gives, for every run length around the vector width (the tails are plain loops).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/PixelRows.h"

namespace {

using namespace engine;

// Bytes that differ in every position, so a swapped or dropped byte shows.
std::vector<std::uint8_t> patterned(std::size_t bytes) {
    std::vector<std::uint8_t> v(bytes);
    // 37 is odd, so the values repeat only after 256 bytes, more than any run here needs. They
    // start 11, 48, 85, 122.
    for (std::size_t i = 0; i < bytes; ++i)
        v[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return v;
}

TEST(PixelRowsTest, SwappingRedAndBlueKeepsGreenAndAlphaInPlace) {
    // From 0 to 37 each tail of 0 to 3 pixels follows several numbers of whole groups of four, and
    // the shortest runs have no group at all.
    for (std::size_t pixels = 0; pixels <= 37; ++pixels) {
        SCOPED_TRACE(pixels);
        const std::vector<std::uint8_t> in = patterned(pixels * 4);
        // Four spare bytes behind the run keep 0xEE unless the loop writes one pixel too many.
        std::vector<std::uint8_t> out(in.size() + 4, 0xEE);
        pixel_rows::swapRedAndBlue(in.data(), out.data(), pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            EXPECT_EQ(out[i * 4], in[i * 4 + 2]);
            EXPECT_EQ(out[i * 4 + 1], in[i * 4 + 1]);
            EXPECT_EQ(out[i * 4 + 2], in[i * 4]);
            EXPECT_EQ(out[i * 4 + 3], in[i * 4 + 3]);
        }
        for (std::size_t i = pixels * 4; i < out.size(); ++i)
            EXPECT_EQ(out[i], 0xEE) << "written past the run";
        // Source and destination may be the same buffer: a group must be read before it is
        // overwritten. The comparison stops at the end of the run and leaves out the spare bytes.
        std::vector<std::uint8_t> inPlace = in;
        pixel_rows::swapRedAndBlue(inPlace.data(), inPlace.data(), pixels);
        EXPECT_TRUE(std::equal(inPlace.begin(), inPlace.end(), out.begin()));
    }
}

TEST(PixelRowsTest, ARunIsOpaqueOnlyWhenEveryAlphaIs255) {
    // An empty run counts as not opaque, and the null pointer must not be read.
    EXPECT_FALSE(pixel_rows::allOpaque(nullptr, 0));
    for (std::size_t pixels = 1; pixels <= 40; ++pixels) {
        SCOPED_TRACE(pixels);
        std::vector<std::uint8_t> rgba = patterned(pixels * 4);
        for (std::size_t i = 0; i < pixels; ++i)
            rgba[i * 4 + 3] = 0xFF;
        EXPECT_TRUE(pixel_rows::allOpaque(rgba.data(), pixels));
        // Any one alpha below 255, or 255 only in the colour bytes, makes it translucent.
        for (std::size_t at = 0; at < pixels; ++at) {
            std::vector<std::uint8_t> one = rgba;
            // 0xFE differs from opaque in a single bit, and each position is tried, so a pixel
            // skipped in a group or in the tail is noticed.
            one[at * 4 + 3] = 0xFE;
            EXPECT_FALSE(pixel_rows::allOpaque(one.data(), pixels)) << at;
        }
        std::vector<std::uint8_t> colourOnly(pixels * 4, 0xFF);
        // The other way round: every byte is 0xFF except the last pixel's alpha, which lies in the
        // tail unless the length is a multiple of four.
        colourOnly[(pixels - 1) * 4 + 3] = 0;
        EXPECT_FALSE(pixel_rows::allOpaque(colourOnly.data(), pixels));
    }
}

TEST(PixelRowsTest, PaletteIndicesBecomeTheirColours) {
    // Each channel follows its own formula, so swapped channels show: entry 10 is 10, 245, 70, 80.
    std::uint8_t colours[256][4];
    for (int i = 0; i < 256; ++i) {
        colours[i][0] = static_cast<std::uint8_t>(i);
        colours[i][1] = static_cast<std::uint8_t>(255 - i);
        colours[i][2] = static_cast<std::uint8_t>(i * 7);
        colours[i][3] = static_cast<std::uint8_t>(i ^ 0x5A);
    }
    for (std::size_t pixels = 0; pixels <= 21; ++pixels) {
        SCOPED_TRACE(pixels);
        // The fifth index is already 4 x 37 + 11 = 159, so indices above 127 occur and must be
        // read as unsigned.
        const std::vector<std::uint8_t> indices = patterned(pixels);
        std::vector<std::uint8_t> out(pixels * 4 + 4, 0xEE);
        pixel_rows::lookUpColours(indices.data(), colours, out.data(), pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(out[i * 4 + c], colours[indices[i]][c]) << i << " " << c;
        }
        for (std::size_t i = pixels * 4; i < out.size(); ++i)
            EXPECT_EQ(out[i], 0xEE) << "written past the run";
    }
}

}  // namespace
