#pragma once
// Sprite frames by name, filled from sheets (docs/resource-formats.md) or by code.
//
// addSheet() is all or nothing: the sheet and everything it includes is checked first (file,
// property list, texture, every frame rectangle, includes, no include cycles) and only a sheet
// that passes adds its frames. A bad sheet adds nothing and logs one line that names the file
// and the fault. A frame name that is already known keeps its first definition, so the including
// sheet wins over what it includes, and an earlier sheet over a later one.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class FrameCatalog {
  public:
    static FrameCatalog& instance();

    // Loads the sheet `plistName` (a resource name) with its includes. True when the frames
    // are in the cache (also when the sheet had been added before).
    bool addSheet(const std::string& plistName);
    // Adds or replaces one frame.
    void addFrame(const std::string& name, RefPtr<SpriteFrame> frame);

    // The frame, or null. Logs nothing: the caller knows what a missing frame means to it.
    RefPtr<SpriteFrame> frame(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frames_.count(name) > 0; }
    bool hasSheet(const std::string& plistName) const { return sheets_.count(plistName) > 0; }
    // The textures of the sheet and what it includes, read as addSheet reads them (into the
    // texture cache) but without adding a frame: pictures made ready before the sheet is added.
    // Empty for a sheet addSheet would refuse (it logs that when it is added).
    static std::vector<RefPtr<Texture>> sheetTextures(const std::string& plistName);
    std::size_t frameCount() const { return frames_.size(); }

    // Forgets every frame and every sheet (a language switch reloads them).
    void removeAll();

  private:
    FrameCatalog() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Sheets already added, by resource name.
    std::set<std::string> sheets_;
};

}  // namespace engine
