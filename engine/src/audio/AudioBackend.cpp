#include "engine/audio/AudioBackend.h"

#include <climits>

#include "engine/audio/NullAudio.h"

namespace engine {

int AudioBackend::nextSoundId() {
    // One thread plays sounds (the frame loop); the counter wraps long before anyone notices.
    static int next = 0;
    int id = next;
    next = next == INT_MAX ? 0 : next + 1;
    return id;
}

int NullAudioBackend::play(const std::string&, const std::string&, bool, float) {
    return nextSoundId();
}

}  // namespace engine
