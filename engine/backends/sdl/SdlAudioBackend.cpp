#include "sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudio.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "sdl/MixerLibrary.h"
#include "sdl/SdlAudio.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;  // Hz
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz

// The mixer's functions; a backend exists only once they are loaded (create()).
const MixerLibrary& mix() {
    // There is no null check, so this may be called only after create() has seen the library load.
    return *mixerLibrary(nullptr);
}

// Opens SDL audio and the mixer under `driver` ("" for SDL's choice). On failure leaves
// nothing open and puts SDL's message in `error`.
bool openDevice(const std::string& driver, std::string& error) {
    if (!driver.empty()) {
        // Above the SDL_AUDIODRIVER variable, for this attempt only.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    bool opened = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
    } else if (mix().openAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) !=
               0) {
        // Taken before the subsystem shuts down, as a later SDL call may overwrite the message.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        opened = true;
    }
    // Lifts the override again, so a later attempt with "" gets SDL's own choice and not this
    // driver.
    if (!driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

int mixerVolume(float volume) {
    if (!(volume > 0.0f))
        return 0;  // also NaN
    // Scales 0..1 to the mixer's 0..128: 0.5 gives 64, and a request of 3.0 is cut to 1.0 and
    // gives 128.
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudio() {
    return SdlAudioBackend::create();
}

std::unique_ptr<AudioBackend> SdlAudioBackend::create(const std::vector<std::string>& drivers) {
    std::string missing;
    if (!mixerLibrary(&missing)) {
        logWarning("audio: SDL_mixer cannot be loaded (" + missing +
                   "), the game runs silent; install the SDL2_mixer library to hear sound");
        return std::make_unique<NullAudioBackend>();
    }
    std::string failures;  // "<driver> (<why>); " for each driver that did not open
    for (const auto& driver : drivers) {
        std::string error;
        if (openDevice(driver, error)) {
            // Says which driver is in use only when an earlier one failed, as when "dummy" opens
            // after "" did not.
            if (!failures.empty()) {
                logInfo("audio: " + failures + "playing through SDL's \"" +
                        SDL_GetCurrentAudioDriver() + "\" driver");
            }
            return std::make_unique<SdlAudioBackend>(ConstructionKey{});
        }
        failures += (driver.empty() ? std::string("the default driver") : driver) +
                    " did not open (" + error + "); ";
    }
    logWarning("audio: no audio device, the game runs silent: " + failures +
               "set SDL_AUDIODRIVER to a working driver to hear sound");
    return std::make_unique<NullAudioBackend>();
}

SdlAudioBackend::SdlAudioBackend(ConstructionKey) {
    // The mixer's channel count and the length of channelIds_ must stay equal: channelCount() is
    // the vector's size, and channel numbers index it.
    mix().allocateChannels(kInitialChannels);
    channelIds_.assign(kInitialChannels, -1);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channel -1 means all of them; after this no channel is still reading a chunk that the next
    // step frees.
    mix().haltChannel(-1);
    chunks_.clear();  // before the mixer closes: freeing a chunk takes the device lock
    mix().closeAudio();
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    mix().freeChunk(chunk);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& name, const std::string& fullPath) {
    auto found = chunks_.find(fullPath);
    if (found != chunks_.end())
        return found->second.get();
    // The bytes come through the resource layer (a folder here, packed assets on a phone);
    // SDL_mixer decodes WAV, and MP3 too, from a stream over them into samples in the device's
    // format, so the bytes are not kept.
    std::optional<std::string> bytes = Resources::readFileAtPath(fullPath);
    SDL_RWops* stream =
        bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    Chunk chunk(stream ? mix().loadWavFromStream(stream, 1) : nullptr);
    if (!chunk) {
        logOnce(LogLevel::Warning, "audio: cannot decode " + fullPath,
                "cannot play sound \"" + name + "\": " + fullPath +
                    (bytes ? " cannot be decoded (" + std::string(Mix_GetError()) + ")"
                           : std::string(" cannot be read")));
    }
    return chunks_.emplace(fullPath, std::move(chunk)).first->second.get();
}

// Picks the lowest idle channel. When all are busy the count doubles (32, 64, 128, 256) and the
// first new channel is returned: with 32 busy it grows to 64 and returns 32.
int SdlAudioBackend::freeChannel() {
    for (int channel = 0; channel < channelCount(); ++channel) {
        if (!mix().playing(channel))
            return channel;
    }
    if (channelCount() >= kMaxChannels)
        return -1;
    int first = channelCount();
    int count = std::min(first * 2, kMaxChannels);
    mix().allocateChannels(count);
    channelIds_.resize(static_cast<std::size_t>(count), -1);
    return first;
}

int SdlAudioBackend::play(const std::string& name, const std::string& fullPath, bool loop,
                          float volume) {
    Mix_Chunk* chunk = chunkFor(name, fullPath);
    if (!chunk)
        return -1;
    int channel = freeChannel();
    if (channel < 0) {
        logOnce(LogLevel::Warning, "audio: all channels busy",
                "audio: all " + std::to_string(kMaxChannels) +
                    " channels are playing; new sounds are dropped until one ends");
        return -1;
    }
    // The volume goes on the channel before the sound starts, so no sample plays at the last
    // sound's volume.
    mix().volume(channel, mixerVolume(volume));
    if (mix().playChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        logOnce(LogLevel::Warning, "audio: cannot start " + fullPath,
                "cannot play sound \"" + name + "\": " + Mix_GetError());
        return -1;
    }
    if (paused_)
        mix().pause(channel);
    int id = nextSoundId();
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

int SdlAudioBackend::channelOf(int id) const {
    // -1 also marks an empty entry in channelIds_, so searching for it would match an unused
    // channel.
    if (id < 0)
        return -1;
    auto found = std::find(channelIds_.begin(), channelIds_.end(), id);
    return found == channelIds_.end() ? -1 : static_cast<int>(found - channelIds_.begin());
}

void SdlAudioBackend::stop(int id) {
    int channel = channelOf(id);
    if (channel < 0)
        return;
    mix().haltChannel(channel);
    channelIds_[static_cast<std::size_t>(channel)] = -1;
}

void SdlAudioBackend::stopAll() {
    mix().haltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), -1);
}

void SdlAudioBackend::pauseAll() {
    paused_ = true;
    mix().pause(-1);
}

void SdlAudioBackend::resumeAll() {
    paused_ = false;
    mix().resume(-1);
}

bool SdlAudioBackend::isPlaying(int id) {
    int channel = channelOf(id);
    // Finding the id is not enough, since it outlives its sound in the table; the mixer tells
    // whether the channel still plays.
    return channel >= 0 && mix().playing(channel) != 0;
}

}  // namespace engine
