/*
 * Hands out a sound id for each play request without playing anything.
 */
#include "engine/audio/NullAudio.h"

namespace engine {

int NullAudioBackend::play(const std::string&, const std::string&, bool, float) {
    return nextSoundId();
}

}  // namespace engine
