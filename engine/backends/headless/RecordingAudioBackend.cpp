/*
 * Appends one event per call to a single list and keeps the set of ids that count as playing.
 * Pausing and resuming change only a flag, so a paused sound stays in the set.
 */
#include "headless/RecordingAudio.h"

namespace engine {

int RecordingAudioBackend::play(const std::string& name, const std::string& fullPath, bool loop,
                                float volume) {
    AudioEvent event;
    event.kind = AudioEvent::Kind::Play;
    event.name = name;
    event.fullPath = fullPath;
    event.loop = loop;
    event.volume = volume;
    // The same id goes into the set, the event and the result, so a later Stop event can be
    // matched to its Play.
    event.id = nextSoundId();
    playing_.insert(event.id);
    events_.push_back(event);
    return event.id;
}

void RecordingAudioBackend::stop(int id) {
    AudioEvent event;
    event.kind = AudioEvent::Kind::Stop;
    event.id = id;
    // Recorded even when the id is unknown or already stopped; the erase below then does nothing.
    events_.push_back(event);
    playing_.erase(id);
}

void RecordingAudioBackend::stopAll() {
    AudioEvent event;
    // One event however many sounds were playing, with the id left at -1.
    event.kind = AudioEvent::Kind::StopAll;
    events_.push_back(event);
    playing_.clear();
}

void RecordingAudioBackend::pauseAll() {
    AudioEvent event;
    event.kind = AudioEvent::Kind::PauseAll;
    events_.push_back(event);
    paused_ = true;
}

void RecordingAudioBackend::resumeAll() {
    AudioEvent event;
    event.kind = AudioEvent::Kind::ResumeAll;
    events_.push_back(event);
    paused_ = false;
}

std::vector<AudioEvent> RecordingAudioBackend::plays() const {
    std::vector<AudioEvent> result;
    for (const auto& event : events_) {
        if (event.kind == AudioEvent::Kind::Play)
            result.push_back(event);
    }
    return result;
}

// Returns copies in call order, so they outlive clear(); the kind tells a single stop from a full
// one.
std::vector<AudioEvent> RecordingAudioBackend::stops() const {
    std::vector<AudioEvent> result;
    for (const auto& event : events_) {
        if (event.kind == AudioEvent::Kind::Stop || event.kind == AudioEvent::Kind::StopAll)
            result.push_back(event);
    }
    return result;
}

}  // namespace engine
