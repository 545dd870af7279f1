/*
 * Walks the format once, looking one character ahead, so a pair is consumed whole and inserted
 * digits are never scanned again.
 */
#include "classic/FormatText.h"

std::string formatText(const std::string& format, std::initializer_list<int> numbers) {
    std::string out;
    out.reserve(format.size() + 8);
    auto next = numbers.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const char following = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c == '%' && following == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else if (c == '%' && following == '%') {
            out += '%';
            // Steps over the second "%", so "%%d" yields "%d" and takes no number.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
