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
    // Sounds are found like every other file, through the language's search paths, and only
    // below the roots: fullPathFor gives back the bare name when nothing matches, which would be
    // read against the current folder.
    audio.setPathResolver([](const std::string& file) {
        Resources& resources = Resources::instance();
        return resources.exists(file) ? resources.fullPathFor(file) : std::string();
    });

    if (options.platform)
        platform_ = options.platform();
}

EngineSession::~EngineSession() {
    Runtime::instance().reset();
    // The sounds end with the session. Stopped first: a platform that ends in the background
    // lets go of its hold on them, which would otherwise play them on until the backend closes.
    AudioPlayer& audio = AudioPlayer::instance();
    audio.stopAll();
    platform_.reset();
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
