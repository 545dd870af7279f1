/*
 * Turns a sound name into a path, checks that a file is there and hands playback to a replaceable
 * backend. A null backend is swapped for a NullAudioBackend, so calls are forwarded without a null
 * check. Holds live here as one bit per reason, which lets them outlast a change of backend.
 */
#include "engine/audio/AudioPlayer.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/NullAudio.h"
#include "engine/base/Log.h"

namespace engine {

AudioPlayer& AudioPlayer::instance() {
    static AudioPlayer player;
    return player;
}

AudioPlayer::AudioPlayer() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioPlayer::~AudioPlayer() = default;

int AudioPlayer::play(const std::string& file, bool loop, float volume) {
    std::string fullPath = resolver_ ? resolver_(file) : file;
    // With an error_code the file check returns false on failure instead of throwing, so play
    // returns -1.
    std::error_code error;
    if (fullPath.empty() || !std::filesystem::is_regular_file(fullPath, error)) {
        logOnce(LogLevel::Warning, "audio: missing " + file,
                "cannot play sound \"" + file + "\": no such file" +
                    (fullPath.empty() ? std::string(" in the resource search paths")
                                      : " at \"" + fullPath + "\""));
        return -1;
    }
    return backend_->play(file, fullPath, loop, volume);
}

void AudioPlayer::stop(int id) {
    if (id < 0)
        return;  // what play returned for a sound that never started
    backend_->stop(id);
}

void AudioPlayer::stopAll() {
    backend_->stopAll();
}

bool AudioPlayer::isPlaying(int id) {
    return id >= 0 && backend_->isPlaying(id);
}

void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Destroy the old one first: an SDL backend must close the device before another opens it.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The new backend missed any earlier pauseAll.
    if (isHeld())
        backend_->pauseAll();
}

void AudioPlayer::setHeld(HoldReason reason, bool held) {
    const unsigned bit = 1u << static_cast<unsigned>(reason);
    const bool wasHeld = isHeld();
    // Reasons overlap: with bits 1 and 2 set, releasing the first leaves 2, so nothing resumes
    // yet. Repeating a hold changes nothing.
    holds_ = held ? holds_ | bit : holds_ & ~bit;
    if (!wasHeld && isHeld())
        backend_->pauseAll();
    else if (wasHeld && !isHeld())
        backend_->resumeAll();
}

void AudioPlayer::setPathResolver(PathResolver resolver) {
    resolver_ = std::move(resolver);
}

}  // namespace engine
