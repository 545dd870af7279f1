#pragma once
// The headless backend: plays nothing, records every call in order, so tests can check which
// sounds a scene started and stopped. A recorded sound counts as playing until it is stopped
// (there is no clock to end it). Missing files never reach it: AudioPlayer refuses them first,
// as it does for the real backend.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Play, Stop, StopAll, PauseAll, ResumeAll };
    Kind kind = Kind::Play;
    std::string name;      // Play: the file as the game asked for it
    std::string fullPath;  // Play: the path the resolver gave
    bool loop = false;     // Play
    float volume = 0.0f;   // Play: as requested, not clamped
    int id = -1;           // Play: the new id; Stop: the id asked for; StopAll: -1
};

class RecordingAudioBackend final : public AudioBackend {
  public:
    int play(const std::string& name, const std::string& fullPath, bool loop,
             float volume) override;
    void stop(int id) override;
    void stopAll() override;
    bool isPlaying(int id) override { return playing_.count(id) != 0; }
    void pauseAll() override;
    void resumeAll() override;
    bool isPaused() const { return paused_; }

    // Every call since the last clear, in order.
    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> plays() const;
    std::vector<AudioEvent> stops() const;  // Stop and StopAll events
    // Forgets the events; sounds still playing stay playing.
    void clear() { events_.clear(); }

  private:
    std::vector<AudioEvent> events_;
    std::set<int> playing_;
    bool paused_ = false;
};

}  // namespace engine
