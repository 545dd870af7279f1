#pragma once
// Plays sounds through SDL_mixer: every play gets its own mixer channel, so copies of one file
// overlap. Each channel remembers the id of the sound last started on it, so a stale id (its sound
// ended and the channel went to a newer one) never touches the newer sound.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

  public:
    // Opens the device with each of `drivers` in turn ("" is SDL's own choice, which also
    // honours SDL_AUDIODRIVER). Returns the null backend, after one log line, when none opens.
    static std::unique_ptr<AudioBackend> create(const std::vector<std::string>& drivers = {
                                                    "", "dummy"});

    explicit SdlAudioBackend(ConstructionKey);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int play(const std::string& name, const std::string& fullPath, bool loop,
             float volume) override;
    void stop(int id) override;
    void stopAll() override;
    bool isPlaying(int id) override;
    void pauseAll() override;
    void resumeAll() override;

    // Channels grow on demand from kInitialChannels up to kMaxChannels.
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;
    int channelCount() const { return static_cast<int>(channelIds_.size()); }

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    // The decoded file, loaded once per path; nullptr when it cannot be decoded.
    Mix_Chunk* chunkFor(const std::string& name, const std::string& fullPath);
    // A channel with nothing playing, growing the channel count when all are busy; -1 if none.
    int freeChannel();
    int channelOf(int id) const;

    std::unordered_map<std::string, Chunk> chunks_;
    std::vector<int> channelIds_;  // per channel: id of the sound last started there, or -1
    bool paused_ = false;
};

}  // namespace engine
