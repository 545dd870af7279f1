/*
 * Routes random numbers and the clock through replaceable functions, using the C library where
 * none is installed. The replacements sit in one shared object, which install fills and reset
 * empties.
 */
#include "engine/base/System.h"

#include <stdlib.h>
#include <cstdlib>

namespace engine::sys {
namespace {
Overrides& overrides() {
    static Overrides o;
    return o;
}
}  // namespace

int rand() {
    return overrides().rand ? overrides().rand() : std::rand();
}

void srand(unsigned int seed) {
    if (overrides().srand) {
        overrides().srand(seed);
    } else {
        std::srand(seed);
    }
}

std::uint32_t arc4random() {
    return overrides().arc4random ? overrides().arc4random() : ::arc4random();
}

std::time_t time(std::time_t* out) {
    std::time_t t = overrides().time ? overrides().time() : std::time(nullptr);
    if (out)
        *out = t;
    return t;
}

// Merges with what is there: an empty function in o leaves the earlier replacement in place, so
// going back to the C library takes reset.
void install(Overrides o) {
    auto& cur = overrides();
    if (o.rand)
        cur.rand = std::move(o.rand);
    if (o.srand)
        cur.srand = std::move(o.srand);
    if (o.arc4random)
        cur.arc4random = std::move(o.arc4random);
    if (o.time)
        cur.time = std::move(o.time);
}

void reset() {
    overrides() = Overrides{};
}

}  // namespace engine::sys
