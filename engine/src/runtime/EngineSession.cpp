#include "engine/runtime/EngineSession.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

EngineSession::EngineSession(SessionOptions options)
    : ownsResources_(options.resourceRoots.has_value()),
      ownsLanguage_(options.language.has_value()),
      ownsStore_(options.store.has_value()) {
    Runtime::instance().reset();
    Resources& resources = Resources::instance();
    if (ownsResources_) {
        resources.reset();
        if (!options.resourceRoots->empty())
            resources.setRoots(*options.resourceRoots);
    }
    if (!options.searchPaths.empty())
        resources.setSearchPaths(options.searchPaths);
    if (ownsLanguage_)
        device::setLanguageCode(*options.language);

    if (ownsStore_) {
        if (options.store->empty()) {
            storePath_ = KeyValueStore::openTemporary();
        } else {
            KeyValueStore::open(*options.store);
            storePath_ = *options.store;
        }
    }

    AudioPlayer& audio = AudioPlayer::instance();
    audio.setBackend(options.audio ? options.audio() : nullptr);
    // Sounds are found like every other file, through the language's search paths.
    audio.setPathResolver(
        [](const std::string& file) { return Resources::instance().fullPathFor(file); });

    if (options.platform)
        platform_ = options.platform();
}

EngineSession::~EngineSession() {
    Runtime::instance().reset();
    platform_.reset();
    AudioPlayer& audio = AudioPlayer::instance();
    audio.setBackend(nullptr);
    audio.setPathResolver(nullptr);
    if (ownsStore_) {
        KeyValueStore::instance().flush();
        KeyValueStore::close();
    }
    if (ownsResources_)
        Resources::instance().reset();
    if (ownsLanguage_)
        device::setLanguageCode("");
}

}  // namespace engine
