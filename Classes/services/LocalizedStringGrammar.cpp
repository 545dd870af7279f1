/*
 * Turns the bytes of a text file into a key-to-text table. parseLocalizedStrings cuts the bytes
 * into lines, and addLine drops those that are no entries, splits the others and cleans both
 * halves with the strip helpers. These work on views into the input, so text is copied only when
 * an entry is stored.
 */
#include "services/LocalizedStringGrammar.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view stripLeading(std::string_view s, char c) {
    while (!s.empty() && s.front() == c)
        s.remove_prefix(1);
    return s;
}

std::string_view stripTrailing(std::string_view s, char c) {
    while (!s.empty() && s.back() == c)
        s.remove_suffix(1);
    return s;
}

// The four bytes a, backslash, n, b become three: a, line feed, b. A backslash that ends the value
// has no byte after it and is copied.
std::string expandLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(value[i]);
        }
    }
    return out;
}

void addLine(std::string_view line, LocalizedStringTable& table) {
    if (line.find("/*") != std::string_view::npos)
        return;
    if (line.find("////") != std::string_view::npos)
        return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;

    // The byte just ahead of "=" (the space or closing quote after a key) is dropped.
    std::string_view key = equals == 0 ? line : line.substr(0, equals - 1);
    std::string_view value = line.substr(equals + 1);

    key = stripTrailing(stripLeading(trimBlanks(key), '"'), '"');
    // The order matters, because the semicolon hides the closing quote. A value of "Play"; loses
    // its opening quote, then the semicolon, then the closing quote, which leaves Play.
    value = stripTrailing(stripTrailing(stripLeading(trimBlanks(value), '"'), ';'), '"');
    // try_emplace leaves an existing entry untouched, which is how the first line with a key wins.
    table.try_emplace(std::string(key), expandLineBreaks(value));
}

}  // namespace

LocalizedStringTable parseLocalizedStrings(std::string_view fileBytes) {
    LocalizedStringTable table;
    // Without this check, size() - 1 would wrap around for an empty input.
    if (fileBytes.empty())
        return table;
    const std::string_view text = fileBytes.substr(0, fileBytes.size() - 1);
    std::size_t start = 0;
    // At the last line, end equals the text's size, so start becomes one more and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        addLine(text.substr(start, end - start), table);
        start = end + 1;
    }
    return table;
}
