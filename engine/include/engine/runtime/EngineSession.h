#pragma once
// The engine's services opened in one place and closed in reverse order: the resource roots,
// search paths and device language; the key-value store; the audio backend with the path
// resolver that finds sounds through the resources; the platform. The desktop program, the
// Android start-up entry, the test harness, the autoplayer and the benchmarks each hold one
// session while they run.
//
// Opening: Runtime reset, resources (roots, search paths, language), store, audio, platform.
// Closing: Runtime reset, every sound stopped, platform, audio (the null backend, the default
// resolver), store (flushed, closed), resources and language back to their defaults. What the
// options leave alone (nullopt) is neither opened nor closed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/runtime/Platform.h"

namespace engine {

struct SessionOptions {
    // The folders of the game's files; nullopt leaves the roots as they are (an Android activity
    // sets them itself), an empty list takes Resources::defaultRoots().
    std::optional<std::vector<std::string>> resourceRoots = std::vector<std::string>{};
    // Below every root; empty searches the roots themselves.
    std::vector<std::string> searchPaths;
    // A language code or locale name; "" takes the host's or platform's; nullopt leaves it.
    std::optional<std::string> language = std::string();
    // The store file; "" a new temporary file, ":memory:" in memory; nullopt leaves the store as
    // it is (already opened by someone else, and not closed by the session).
    std::optional<std::string> store = std::string();
    // Makes the audio backend; null: the null backend (silence).
    std::function<std::unique_ptr<AudioBackend>()> audio;
    // Makes the platform, last; null or a null result: no platform (platform() is null).
    std::function<std::unique_ptr<Platform>()> platform;
};

class EngineSession {
  public:
    explicit EngineSession(SessionOptions options = {});
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    Platform* platform() const { return platform_.get(); }
    // The store file opened ("" when the session left the store alone).
    const std::string& storePath() const { return storePath_; }

  private:
    bool ownsResources_;
    bool ownsLanguage_;
    bool ownsStore_;
    std::string storePath_;
    std::unique_ptr<Platform> platform_;
};

}  // namespace engine
