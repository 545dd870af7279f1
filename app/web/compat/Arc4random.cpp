// The C library's arc4random for the browser build (declared in LibraryGaps.h): 32 random
// bits from the browser's cryptographic source, which getentropy reads.
#include <unistd.h>

#include <cstdint>

extern "C" std::uint32_t arc4random(void) {
    std::uint32_t value = 0;
    getentropy(&value, sizeof value);
    return value;
}
