// Numbers into texts from the text files: each "%d" in order, and nothing a text holds is ever
// taken as a printf conversion.
#include <gtest/gtest.h>

#include "services/TextFormat.h"

namespace {

TEST(TextFormat, FillsEachPlaceholderInOrderAndCopiesEverythingElse) {
    struct Case {
        const char* text;
        std::initializer_list<long long> numbers;
        const char* expected;
    };
    const Case cases[] = {
        {"恭喜获得奖励%d金币", {50}, "恭喜获得奖励50金币"},
        {"You have %d coins.\nWatch a video to get %d coins?",
         {7, 10},
         "You have 7 coins.\nWatch a video to get 10 coins?"},
        {"%d%d", {-3, 4}, "-34"},
        {"no placeholder", {1}, "no placeholder"},
        // Conversions a translator might slip in are text, not instructions.
        {"%s %n %x %d", {2}, "%s %n %x 2"},
        {"%d and %d", {1}, "1 and %d"},
        {"ends with %", {1}, "ends with %"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatNumbers(c.text, c.numbers), c.expected);
    }
}

}  // namespace
