#pragma once
// What plays sounds: SDL_mixer on a device, the null backend (silence), or the recording backend
// of the headless runs. One is chosen at start-up and handed to AudioPlayer.
#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts `fullPath` (a file that exists) at `volume` (0..1, clamped), again and again while
    // `loop`. `name` is the file as the game asked for it, for logs and recordings.
    // Returns a new id >= 0, or -1 when nothing plays (the file cannot be decoded, no channel).
    virtual int play(const std::string& name, const std::string& fullPath, bool loop,
                     float volume) = 0;
    // An id that is unknown, finished, already stopped or -1 is ignored.
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(int id) = 0;
    // Holds every sound where it is, and lets them go on. A sound started while held starts
    // held. A held sound still counts as playing.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

  protected:
    // Every backend of the process takes its ids from this one counter, so an id never names
    // two sounds, not even across a change of backend.
    static int nextSoundId();
};

}  // namespace engine
