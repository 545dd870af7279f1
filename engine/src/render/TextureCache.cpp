/*
 * Keeps one texture for each key, a key being a name given to add or the full path of a decoded
 * file. A load tries the name as given, then resolves it to a path and tries that, and only then
 * reads and decodes the file. A second set records which keys came from files, and removeUnused
 * drops only those.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

RefPtr<Texture> TextureCache::load(const std::string& name) {
    // Checked before any path lookup, so an added texture wins over a file of the same name and
    // needs no file at all.
    if (auto added = byKey_.find(name); added != byKey_.end())
        return added->second;
    if (name.empty()) {
        logOnce(LogLevel::Warning, "texture:", "cannot load a texture with an empty name");
        return nullptr;
    }
    Resources& resources = Resources::instance();
    // Empty for a refused name; Resources has logged why.
    const std::string path = resources.fullPathFor(name);
    if (path.empty())
        return nullptr;
    if (!resources.exists(name)) {
        logOnce(LogLevel::Warning, "texture:" + name,
                "cannot load texture \"" + name +
                    "\": no such file below the resource roots and search paths");
        return nullptr;
    }
    // Different names that resolve to the same full path share one texture.
    if (auto cached = byKey_.find(path); cached != byKey_.end())
        return cached->second;
    return decodeFile(path, name);
}

RefPtr<Texture> TextureCache::loadAtPath(const std::string& path) {
    if (auto cached = byKey_.find(path); cached != byKey_.end())
        return cached->second;
    return decodeFile(path, path);
}

RefPtr<Texture> TextureCache::decodeFile(const std::string& path, const std::string& shownName) {
    std::optional<std::string> bytes = Resources::readFileAtPath(path);
    if (!bytes) {
        logOnce(LogLevel::Warning, "texture:" + shownName,
                "cannot load texture \"" + shownName + "\": the file cannot be read");
        return nullptr;
    }
    std::string why;
    std::optional<Image> image = decodeImage(*bytes, &why);
    if (!image) {
        logOnce(LogLevel::Warning, "texture:" + shownName,
                "cannot load texture \"" + shownName + "\" (" + path + "): " + why);
        return nullptr;
    }
    RefPtr<Texture> texture =
        Texture::createFromRGBA(image->width, image->height, std::move(image->rgba));
    // Reached on success alone: a failed read or decode stores nothing, so the next load tries the
    // file again.
    byKey_[path] = texture;
    fromFiles_.insert(path);
    return texture;
}

void TextureCache::add(const std::string& name, RefPtr<Texture> texture) {
    // A texture added under a file's key must lose the file mark, or removeUnused could drop it
    // once nobody else holds it.
    fromFiles_.erase(name);
    if (!texture) {
        byKey_.erase(name);
        return;
    }
    byKey_[name] = std::move(texture);
}

RefPtr<Texture> TextureCache::find(const std::string& nameOrPath) const {
    auto it = byKey_.find(nameOrPath);
    return it == byKey_.end() ? nullptr : it->second;
}

void TextureCache::remove(const std::string& nameOrPath) {
    byKey_.erase(nameOrPath);
    fromFiles_.erase(nameOrPath);
}

std::size_t TextureCache::removeUnused() {
    std::size_t removed = 0;
    for (auto key = fromFiles_.begin(); key != fromFiles_.end();) {
        auto entry = byKey_.find(*key);
        // One reference is the cache's own, so a count of 2 or more means someone else still holds
        // the texture.
        if (entry != byKey_.end() && entry->second->referenceCount() > 1) {
            ++key;
            continue;
        }
        if (entry != byKey_.end()) {
            byKey_.erase(entry);
            ++removed;
        }
        key = fromFiles_.erase(key);
    }
    return removed;
}

void TextureCache::removeAll() {
    byKey_.clear();
    fromFiles_.clear();
}

}  // namespace engine
