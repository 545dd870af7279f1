/*
 * Pins down how command-line text becomes numbers, sizes and options. Two tests run tables of
 * accepted and refused texts through the parsing functions and check the result, the outputs and
 * the wording of errors. Two more drive an ArgumentReader in the order a caller would: next()
 * hands out one argument at a time and gives null at the end, while value() takes the text
 * belonging to the option just handed out, or fails with a message.
 */
#include <gtest/gtest.h>

#include "engine/base/Arguments.h"

using namespace engine;

TEST(ArgumentsTest, NumbersAndSizesAreWholeOrRefused) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // The limits passed below, 64 and 8192, hold for both sides: 64x64 passes at the lower one,
    // 63x960 fails on its width alone, and 9000x10 is outside at both ends.
    const Case sizes[] = {
        {"540x960", true, 540, 960}, {"64x64", true, 64, 64},  {"63x960", false, 0, 0},
        {"540x", false, 0, 0},       {"x960", false, 0, 0},    {"540x960x2", false, 0, 0},
        {"540 x 960", false, 0, 0},  {"9000x10", false, 0, 0}, {"", false, 0, 0},
    };
    for (const auto& c : sizes) {
        int w = 0, h = 0;
        EXPECT_EQ(parseSize(c.text, 64, 8192, &w, &h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        }
    }
    int n = 7;
    EXPECT_TRUE(parseInteger("-12", &n));
    EXPECT_EQ(n, -12);
    // The whole text must be the number, so a leading space is refused too, and 99999999999 is
    // refused because it does not fit an int.
    for (const char* bad : {"", "12abc", "1.5", "99999999999", " 3"}) {
        EXPECT_FALSE(parseInteger(bad, &n)) << bad;
    }
    EXPECT_EQ(n, -12) << "a refused text leaves the number alone";
}

TEST(ArgumentsTest, AnOptionsNumberOutsideItsRangeSaysWhichEnd) {
    struct Case {
        const char* text;
        const char* error;  // empty: accepted
    };
    // A number too long for any built-in integer is still judged by its sign, as too large or too
    // small, and not reported as malformed.
    const Case cases[] = {
        {"120", ""},
        {"2147483647", ""},
        {"0", "0 is too small; --frames takes 1 to 2147483647"},
        {"-5", "-5 is too small; --frames takes 1 to 2147483647"},
        {"99999999999", "99999999999 is too large; --frames takes 1 to 2147483647"},
        {"99999999999999999999999",
         "99999999999999999999999 is too large; --frames takes 1 to "
         "2147483647"},
        {"-99999999999999999999999",
         "-99999999999999999999999 is too small; --frames takes 1 "
         "to 2147483647"},
        {"12abc", "\"12abc\" is not a whole number; --frames takes 1 to 2147483647"},
        {"", "\"\" is not a whole number; --frames takes 1 to 2147483647"},
    };
    for (const auto& c : cases) {
        int n = -1;
        std::string error;
        const bool ok = parseIntegerOption("--frames", c.text, 1, 2147483647, &n, &error);
        EXPECT_EQ(ok, *c.error == '\0') << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Comparing with to_string works because the accepted rows are in plain decimal form; a
        // row such as "007" would not read back the same.
        if (ok) {
            EXPECT_EQ(std::to_string(n), c.text);
        }
    }
}

TEST(ArgumentsTest, ReaderHandsOutOptionsAndTheirValues) {
    ArgumentReader reader({"--lang", "ar", "--help", "--store"});
    std::string value, error;
    ASSERT_NE(reader.next(), nullptr);
    ASSERT_TRUE(reader.value(&value, &error));
    EXPECT_EQ(value, "ar");
    EXPECT_EQ(*reader.next(), "--help");
    EXPECT_EQ(*reader.next(), "--store");
    EXPECT_FALSE(reader.value(&value, &error));
    EXPECT_EQ(error, "--store needs a value");
    EXPECT_EQ(reader.next(), nullptr);
}

TEST(ArgumentsTest, AnEqualsSignJoinsAnOptionToItsValue) {
    ArgumentReader reader({"--size=1080x2340", "--store=a=b.db", "--help=yes", "-x=1", "--=v"});
    std::string value, error;
    EXPECT_EQ(*reader.next(), "--size");
    ASSERT_TRUE(reader.value(&value, &error));
    EXPECT_EQ(value, "1080x2340");
    EXPECT_EQ(*reader.next(), "--store");
    ASSERT_TRUE(reader.value(&value, &error));
    EXPECT_EQ(value, "a=b.db");  // split at the first '=' only
    // A flag given a value: the value comes next as an argument of its own, which callers refuse.
    EXPECT_EQ(*reader.next(), "--help");
    EXPECT_EQ(*reader.next(), "yes");
    // Only long options are split.
    EXPECT_EQ(*reader.next(), "-x=1");
    // Nothing stands before the '=' to be an option name, so the argument stays whole.
    EXPECT_EQ(*reader.next(), "--=v");
    EXPECT_EQ(reader.next(), nullptr);
}
