/*
 * Keeps the list of reset functions and runs them in the order they were added.
 */
#include "services/Singleton.h"

#include <vector>

namespace {
std::vector<void (*)()>& resets() {
    // Being local to the function, the list exists before its first use, even during static
    // initialisation.
    static std::vector<void (*)()> list;
    return list;
}
}  // namespace

namespace singleton_detail {
void addReset(void (*reset)()) {
    resets().push_back(reset);
}
}  // namespace singleton_detail

void resetGameSingletons() {
    for (auto reset : resets())
        reset();
}
