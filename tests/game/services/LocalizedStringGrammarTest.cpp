// The line grammar of the text files, case by case: each file's bytes and the whole table they
// give.
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "services/LocalizedStringGrammar.h"

namespace {

struct GrammarCase {
    const char* what;
    std::string file;
    LocalizedStringTable expected;
};

void PrintTo(const GrammarCase& c, std::ostream* out) {
    *out << c.what;
}

class GrammarTest : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarTest, GivesTheExpectedTable) {
    const GrammarCase& c = GetParam();
    EXPECT_EQ(parseLocalizedStrings(c.file), c.expected) << c.what;
}

// std::string literals, so that cases may hold NUL-free bytes of any kind.
using namespace std::string_literals;

const GrammarCase kCases[] = {
    {"the usual form", "\"title\" = \"Star Puzzle\";\n", {{"title", "Star Puzzle"}}},
    {"several lines, blank and text-only lines between",
     "// English\n\n\"a\" = \"A\";\njust some words\n\"b\" = \"B\";\n",
     {{"a", "A"}, {"b", "B"}}},
    {"an empty file", "", {}},
    {"a file of one byte", "x", {}},
    // Rule 1: the last byte goes, whatever it is.
    {"no line feed after the last line: the ';' goes, then the grammar",
     "\"a\" = \"A\";\n\"b\" = \"B\";",
     {{"a", "A"}, {"b", "B"}}},
    {"no line feed and no ';': the closing quote goes", "\"b\" = \"B\"", {{"b", "B"}}},
    {"no line feed, unquoted: the value's last byte goes", "k = vw", {{"k", "v"}}},
    // Rule 2: carriage returns stay in the line.
    {"a carriage return keeps the closing quote and the ';'",
     "\"k\" = \"v\";\r\n",
     {{"k", "v\";\r"}}},
    {"a carriage-return-only file is one line",
     "\"a\" = \"A\";\r\"b\" = \"B\";\r\n",
     {{"a", "A\";\r\"b\" = \"B\";\r"}}},
    // Rule 3: "/*" and "////" anywhere drop the line; "//" and "///" are text.
    {"a value holding /* drops its line", "\"k\" = \"a /* b\";\n\"j\" = \"J\";\n", {{"j", "J"}}},
    {"a block comment drops only its marked lines",
     "/* a block\n\"inner\" = \"kept\";\n*/\n",
     {{"inner", "kept"}}},
    {"a line holding //// is dropped", "//// \"k\" = \"v\";\n\"x\" = \"//// no\";\n", {}},
    {"// inside a value is text",
     "\"url\" = \"http://example.org\";\n",
     {{"url", "http://example.org"}}},
    {"/// before a key is text", "/// a = b\n", {{"/// a", "b"}}},
    // Rule 5: the byte ahead of "=" is dropped.
    {"a quoted key with a space before =", "\"key\" = \"v\";\n", {{"key", "v"}}},
    {"a quoted key directly before =", "\"key\"= \"v\";\n", {{"key", "v"}}},
    {"an unquoted key with a space before =", "key = v\n", {{"key", "v"}}},
    {"an unquoted key directly before = loses its last byte", "key= v\n", {{"ke", "v"}}},
    {"= first: the whole line is the key", "= \"v\"\n", {{"= \"v", "v"}}},
    {"= first, with ';': the key keeps it", "= \"v\";\n", {{"= \"v\";", "v"}}},
    {"only the first = splits", "\"k\" = \"a=b\";\n", {{"k", "a=b"}}},
    // Rule 6: spaces and tabs only.
    {"tabs and spaces are trimmed", "\t \"k\"\t=\t \"v\";\t \n", {{"k", "v"}}},
    {"a byte-order mark stays part of the first key",
     "\xEF\xBB\xBF\"k\" = \"v\";\n",
     {{"\xEF\xBB\xBF\"k", "v"}}},
    // Rules 7 and 8: quotes and ';'.
    {"a quotation at the end of a value loses every trailing quote",
     "\"k\" = \"He said \"hi\"\";\n",
     {{"k", "He said \"hi"}}},
    {"a backslash before a quote is no escape", "\"k\" = \"a \\\"b\\\"\";\n", {{"k", "a \\\"b\\"}}},
    {"several ';' after the closing quote all go", "\"k\" = \"v\";;;\n", {{"k", "v"}}},
    {"a ';' inside the quotes at the end stays", "\"k\" = \"v;\";\n", {{"k", "v;"}}},
    {"a key loses all its quotes at both ends", "\"\"k\"\" = \"v\";\n", {{"k", "v"}}},
    {"an empty quoted value is stored empty", "\"k\" = \"\";\n", {{"k", ""}}},
    // Rule 9: only backslash-n.
    {"\\n becomes a line feed", "\"k\" = \"one\\ntwo\";\n", {{"k", "one\ntwo"}}},
    {"a doubled backslash before n keeps one backslash",
     "\"k\" = \"a\\\\nb\";\n",
     {{"k", "a\\\nb"}}},
    {"other escapes stay as written", "\"k\" = \"a\\tb\";\n", {{"k", "a\\tb"}}},
    {"\\n at the very end", "\"k\" = \"a\\n\";\n", {{"k", "a\n"}}},
    // Rule 10: the first line with a key wins.
    {"a duplicate key does not replace the first",
     "\"k\" = \"first\";\n\"k\" = \"second\";\n",
     {{"k", "first"}}},
    {"an empty first value still wins", "\"k\" = \"\";\n\"k\" = \"later\";\n", {{"k", ""}}},
    {"UTF-8 passes unchanged", "\"k\" = \"星 مرحبا\";\n", {{"k", "星 مرحبا"}}},
};

INSTANTIATE_TEST_SUITE_P(Lines, GrammarTest, ::testing::ValuesIn(kCases),
                         testing_support::NameFromWhat());

}  // namespace
