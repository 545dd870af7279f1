#pragma once
// Names for the cases of a parameterised test, given as the last argument of
// INSTANTIATE_TEST_SUITE_P, so that gtest and ctest show each case by its own words
// ("Cases/Wrap.BreaksWhereExpected/no_width_one_line") rather than by its index or the bytes
// of its value.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// A test name from free words: ASCII letters and digits are kept, every run of other
// characters becomes one '_'. Words with nothing ASCII in them give "case".
inline std::string caseName(std::string_view words) {
    std::string name;
    for (unsigned char c : words) {
        if (c < 0x80 && std::isalnum(c))
            name += static_cast<char>(c);
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "case" : name;
}

// For cases that say what they check in a `what` member.
struct NameFromWhat {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.what);
    }
};

}  // namespace testing_support
