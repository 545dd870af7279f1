/*
 * Turns command-line text into checked values. The parsing functions write their result only on
 * success, so a caller's defaults survive a failed parse. ArgumentReader splits the arguments
 * once, then keeps a single cursor that next() and value() both advance. A caller therefore takes
 * an option with next() and asks value() for what follows it before calling next() again.
 */
#include "engine/base/Arguments.h"

#include <charconv>
#include <limits>

namespace engine {

bool parseInteger(std::string_view text, int* out) {
    if (text.empty())
        return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "12px" yields 12 with end at the
    // "p"; comparing end with the text's end refuses it.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    *out = value;
    return true;
}

bool parseIntegerOption(std::string_view option, std::string_view text, int lowest, int highest,
                        int* out, std::string* error) {
    const std::string range = "; " + std::string(option) + " takes " + std::to_string(lowest) +
                              " to " + std::to_string(highest);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    const bool digitsOnly = !text.empty() && stop == end;
    // An overflowing number leaves value untouched but still consumes its digits. Putting in the
    // extreme of the same sign lets the range check below answer, so "99999999999999999999" is
    // "too large", not "not a whole number".
    if (ec == std::errc::result_out_of_range && digitsOnly) {
        value = text.front() == '-' ? std::numeric_limits<long long>::min()
                                    : std::numeric_limits<long long>::max();
    } else if (ec != std::errc() || !digitsOnly) {
        *error = "\"" + std::string(text) + "\" is not a whole number" + range;
        return false;
    }
    if (value < lowest || value > highest) {
        *error = std::string(text) + " is too " + (value < lowest ? "small" : "large") + range;
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

bool parseSize(std::string_view text, int smallest, int largest, int* width, int* height) {
    // "800x600" splits into 800 and 600. "800x" fails on its empty half and "1x2x3" on "2x3".
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    int w = 0, h = 0;
    if (!parseInteger(text.substr(0, x), &w) || !parseInteger(text.substr(x + 1), &h))
        return false;
    if (w < smallest || h < smallest || w > largest || h > largest)
        return false;
    *width = w;
    *height = h;
    return true;
}

ArgumentReader::ArgumentReader(std::vector<std::string> args) {
    // "--name=value" is "--name value"; a flag given a value then meets its value as an unknown
    // argument, which the caller refuses.
    for (std::string& arg : args) {
        const std::size_t equals = arg.find('=');
        // A name must follow the dashes, so "--=x" stays whole. Only the first "=" splits:
        // "--a=b=c" becomes "--a" and "b=c".
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos && equals > 2) {
            args_.push_back(arg.substr(0, equals));
            args_.push_back(arg.substr(equals + 1));
        } else {
            args_.push_back(std::move(arg));
        }
    }
}

const std::string* ArgumentReader::next() {
    return next_ < args_.size() ? &args_[next_++] : nullptr;
}

bool ArgumentReader::value(std::string* out, std::string* error) {
    if (next_ >= args_.size()) {
        *error = (next_ > 0 ? args_[next_ - 1] : std::string("an option")) + " needs a value";
        return false;
    }
    *out = args_[next_++];
    return true;
}

}  // namespace engine
