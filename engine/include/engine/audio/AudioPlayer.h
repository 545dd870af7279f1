#pragma once
// The game's one way to play sounds. It turns the file name the game uses ("sounds/pop.mp3") into
// a full path through the path resolver, refuses missing files (logged once per name), and hands
// the rest to the chosen backend. Until setBackend, sounds go to the null backend (silence).
//
// Ids: play returns a new id >= 0 for every sound started, or -1 when nothing plays (missing or
// undecodable file). Callers keep ids opaque; stop(-1) and stop of a finished id are harmless.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioPlayer {
  public:
    // Maps a file name as the game writes it to the full path to load; "" means not found.
    using PathResolver = std::function<std::string(const std::string& file)>;

    static AudioPlayer& instance();

    int play(const std::string& file, bool loop = false, float volume = 1.0f);
    void stop(int id);
    void stopAll();
    bool isPlaying(int id);

    // Why sounds are held: the app is in the background, or the host took the audio focus away
    // (a call, another app's sound). Sounds go on when no reason is left. A change of backend
    // keeps the reasons.
    enum class HoldReason { Background, FocusLost };
    void setHeld(HoldReason reason, bool held);
    bool isHeld() const { return holds_ != 0; }

    // Takes the backend; the previous one is destroyed (its sounds stop). nullptr: null backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // An empty function restores the default, which uses the name as the path.
    void setPathResolver(PathResolver resolver);

    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

  private:
    AudioPlayer();
    ~AudioPlayer();

    std::unique_ptr<AudioBackend> backend_;  // never null
    PathResolver resolver_;                  // empty: identity
    unsigned holds_ = 0;                     // one bit per HoldReason
};

}  // namespace engine
