#pragma once
// The silent backend: every play gets an id and nothing sounds. Used until the app picks a
// backend, and when no audio device can be opened.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
  public:
    int play(const std::string& name, const std::string& fullPath, bool loop,
             float volume) override;
    void stop(int) override {}
    void stopAll() override {}
    bool isPlaying(int) override { return false; }
    void pauseAll() override {}
    void resumeAll() override {}
};

}  // namespace engine
