#pragma once
// Textures loaded from picture files, one per file, shared by everyone who asks for them.
//
// `load(name)` resolves the resource name through Resources (search paths, lookup dictionary)
// and keys the cache by the resolved file, so the same name under another language's search
// paths loads that language's picture. A missing or undecodable file gives null and one log
// line per name; later requests for it stay null without logging again.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& instance();

    // The texture of resource `name`, or null.
    RefPtr<Texture> load(const std::string& name);
    // The texture of the file at `path` (an absolute path the engine built itself, such as a
    // sheet's texture next to the sheet), or null.
    RefPtr<Texture> loadAtPath(const std::string& path);
    // Makes `texture` what load(name) returns from now on (pictures made in code).
    void add(const std::string& name, RefPtr<Texture> texture);
    // The cached texture for `name` or `path`, without loading.
    RefPtr<Texture> find(const std::string& nameOrPath) const;
    // Forgets the entry; the texture lives on while someone holds it.
    void remove(const std::string& nameOrPath);
    // Forgets every texture read from a file that nobody else holds (no sprite, frame, font or
    // particle system), so it goes; load() reads it again when it is asked for. Textures given
    // to add() stay. Returns how many were forgotten.
    std::size_t removeUnused();
    void removeAll();
    std::size_t size() const { return byKey_.size(); }

  private:
    TextureCache() = default;
    RefPtr<Texture> decodeFile(const std::string& path, const std::string& shownName);

    // Keys are names given to add() and resolved file paths.
    std::unordered_map<std::string, RefPtr<Texture>> byKey_;
    // The keys of textures read from files (decodeFile), which can be read again.
    std::unordered_set<std::string> fromFiles_;
};

}  // namespace engine
