/*
 * Copies the text byte by byte and puts the numbers in place of the placeholders, in order.
 */
#include "services/TextFormat.h"

std::string formatNumbers(std::string_view text, std::initializer_list<long long> numbers) {
    std::string out;
    // Eight bytes per number is only a starting capacity; longer numbers make the string grow.
    out.reserve(text.size() + 8 * numbers.size());
    auto next = numbers.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
