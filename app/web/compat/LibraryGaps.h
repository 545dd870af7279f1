#pragma once
// Included before every source of the browser build (WebBuild.cmake, -include). The C++ library
// of Debian's Emscripten lacks two things the engine uses: std::from_chars and std::to_chars of
// floating-point numbers (only the integer ones exist), and the C library's arc4random. They are
// given here with the same results for the numbers the engine reads and writes: a whole decimal
// number in, and out the shortest text that reads back as the same double.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

extern "C" std::uint32_t arc4random(void);

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const bool negative = first < last && *first == '-';
    const char* digits = negative ? first + 1 : first;
    // strtod reads hexadecimal too; in the general format "0x1p3" is the number 0, then "x".
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = negative ? -0.0 : 0.0;
        return {digits + 1, errc()};
    }
    char buffer[128];
    const size_t length = static_cast<size_t>(last - first);
    if (length == 0 || length >= sizeof buffer || *first == ' ' || *first == '+')
        return {first, errc::invalid_argument};
    memcpy(buffer, first, length);
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double read = strtod(buffer, &end);
    if (end == buffer)
        return {first, errc::invalid_argument};
    const char* stop = first + (end - buffer);
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range};  // the value is left as it was
    value = read;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double wide = 0;
    const from_chars_result result = from_chars(first, last, wide);
    if (result.ec == errc())
        value = static_cast<float>(wide);
    return result;
}

// The shortest "%g" text that reads back as `value` of its own type.
template <typename Real>
to_chars_result web_shortest_real_text(char* first, char* last, Real value) {
    char buffer[64];
    int written = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        written = snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (static_cast<Real>(strtod(buffer, nullptr)) == value)
            break;
    }
    if (written < 0 || written > last - first)
        return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(written));
    return {first + written, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_shortest_real_text(first, last, value);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_shortest_real_text(first, last, value);
}

}  // namespace std
