#include "engine/audio/AudioBackend.h"

#include <climits>

namespace engine {

int AudioBackend::nextSoundId() {
    // One thread plays sounds (the frame loop); the counter wraps long before anyone notices.
    static int next = 0;
    int id = next;
    next = next == INT_MAX ? 0 : next + 1;
    return id;
}

}  // namespace engine
