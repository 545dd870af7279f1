/*
 * Fills a name-to-frame table from property list sheets that name a texture, frame boxes and
 * further sheets to include. A reader object first walks the sheet and its includes and collects
 * frames and sheet names in its own lists. The catalog copies those lists into its table only when
 * the whole walk succeeds, so a sheet is added completely or not at all. Names already in the
 * table win over names from a sheet, while frames set by hand replace whatever is there. The set
 * of added sheets makes a repeated request succeed without reading again.
 */
#include "engine/render/FrameCatalog.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool isNumber(const Value& v) {
    return v.type() == Value::Type::Integer || v.type() == Value::Type::Real;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool isFileAt(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Reads one sheet and, depth first, what it includes, into a list of frames in precedence
// order. Adds nothing to the cache itself, so a fault anywhere leaves the cache untouched.
class SheetReader {
  public:
    explicit SheetReader(const std::set<std::string>& alreadyAdded) : added_(alreadyAdded) {}

    bool read(const std::string& name);
    const std::string& error() const { return error_; }
    const std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>& frames() const {
        return frames_;
    }
    const std::set<std::string>& sheets() const { return read_; }

  private:
    bool fail(const std::string& sheet, const std::string& why) {
        error_ = "sheet \"" + sheet + "\": " + why;
        return false;
    }
    RefPtr<Texture> loadTexture(const std::string& sheetPath, const std::string& textureName);
    bool readFrames(const std::string& sheet, const Value& frames, const RefPtr<Texture>& texture);

    // Held by reference, so the set must outlive the reader. addSheet changes it only after
    // reading has finished.
    const std::set<std::string>& added_;
    std::vector<std::string> including_;  // the chain of sheets being read, for cycles
    // Sheets read to the end, includes and all. One still in progress is found in including_
    // instead.
    std::set<std::string> read_;
    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> frames_;
    std::string error_;
};

// Recurses through the includes and stops at the first fault. A sheet enters read_ only once its
// includes are done, which separates a shared include from a cycle: if A includes B and C and both
// include D, D is read once and skipped the second time, but if B includes A, the read fails with
// "A -> B -> A".
bool SheetReader::read(const std::string& name) {
    if (std::find(including_.begin(), including_.end(), name) != including_.end()) {
        std::string chain;
        for (const std::string& s : including_)
            chain += s + " -> ";
        return fail(name, "includes form a cycle (" + chain + name + ")");
    }
    if (added_.count(name) || read_.count(name))
        return true;
    if (!Resources::isSafeName(name) || name.empty()) {
        return fail(name, "not a resource name (empty, absolute or with \"..\")");
    }
    Resources& resources = Resources::instance();
    std::optional<std::string> bytes = resources.readFile(name);
    if (!bytes)
        return fail(name, "no such file below the resource roots and search paths");
    std::string why;
    std::optional<Value> doc = PropertyList::parse(*bytes, &why);
    if (!doc)
        return fail(name, "not a property list (" + why + ")");
    if (doc->type() != Value::Type::Dict)
        return fail(name, "the root is not a dict");

    const Value& textureName = (*doc)["texture"];
    if (textureName.type() != Value::Type::String || textureName.asString().empty()) {
        return fail(name, "\"texture\" is missing or not a string");
    }
    const Value& frames = (*doc)["frames"];
    if (frames.type() != Value::Type::Dict)
        return fail(name, "\"frames\" is missing or not a dict");
    const Value& includes = (*doc)["includes"];
    // The key may be absent, but a value that is present must be an array.
    if (!includes.isNull() && includes.type() != Value::Type::Array) {
        return fail(name, "\"includes\" is not an array");
    }

    RefPtr<Texture> texture = loadTexture(resources.fullPathFor(name), textureName.asString());
    if (!texture) {
        return fail(name, "its texture \"" + textureName.asString() + "\" cannot be loaded");
    }
    // A sheet's own frames go into the list before those of its includes. addSheet keeps the first
    // frame of each name, so the including sheet overrides what it includes.
    if (!readFrames(name, frames, texture))
        return false;

    including_.push_back(name);
    for (const Value& included : includes.asArray()) {
        if (included.type() != Value::Type::String) {
            return fail(name, "an entry of \"includes\" is not a string");
        }
        if (!read(included.asString()))
            return false;
    }
    including_.pop_back();
    read_.insert(name);
    return true;
}

// Returns null for an unsafe name as well as for a failed load; read() reports both as a texture
// that cannot be loaded.
RefPtr<Texture> SheetReader::loadTexture(const std::string& sheetPath,
                                         const std::string& textureName) {
    if (!Resources::isSafeName(textureName))
        return nullptr;
    // The sheet's own folder first: a language folder's sheet comes with its own picture.
    const std::filesystem::path beside =
        std::filesystem::path(sheetPath).parent_path() / textureName;
    if (isFileAt(beside))
        return TextureCache::instance().loadAtPath(beside.lexically_normal());
    return TextureCache::instance().load(textureName);
}

// Frames appended before a bad one stay in frames_, so the list is meaningful only when read()
// returned true.
bool SheetReader::readFrames(const std::string& sheet, const Value& frames,
                             const RefPtr<Texture>& texture) {
    for (const auto& [frameName, box] : frames.asDict()) {
        const Value &x = box["x"], &y = box["y"], &w = box["w"], &h = box["h"];
        if (box.type() != Value::Type::Dict || !isNumber(x) || !isNumber(y) || !isNumber(w) ||
            !isNumber(h)) {
            return fail(sheet, "frame \"" + frameName + "\" needs numbers x, y, w and h");
        }
        const Rect rect(x.asFloat(), y.asFloat(), w.asFloat(), h.asFloat());
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, rect);
        if (!frame) {
            return fail(sheet, "frame \"" + frameName + "\" is empty or lies outside its " +
                                   std::to_string(texture->pixelWidth()) + "x" +
                                   std::to_string(texture->pixelHeight()) + " texture");
        }
        frames_.emplace_back(frameName, std::move(frame));
    }
    return true;
}

}  // namespace

FrameCatalog& FrameCatalog::instance() {
    static FrameCatalog cache;
    return cache;
}

bool FrameCatalog::addSheet(const std::string& plistName) {
    SheetReader reader(sheets_);
    if (!reader.read(plistName)) {
        logOnce(
            LogLevel::Warning, "sheet:" + plistName,
            "sprite sheet \"" + plistName + "\" not added, no frames from it: " + reader.error());
        return false;
    }
    // emplace leaves an existing name alone. If the sheet and its include both define "x", the
    // sheet's own comes first and stays, and an "x" already in the catalog beats both.
    for (const auto& [name, frame] : reader.frames())
        frames_.emplace(name, frame);
    // Includes are recorded too, so a later addSheet of one of them returns true at once.
    sheets_.insert(reader.sheets().begin(), reader.sheets().end());
    return true;
}

// Reads with an empty set so that sheets already in the catalog are not skipped. The catalog stays
// unchanged, and a failed read gives an empty list without a log entry. Textures come in order of
// first use, the sheet's own before its includes', and one without frames is not listed.
std::vector<RefPtr<Texture>> FrameCatalog::sheetTextures(const std::string& plistName) {
    const std::set<std::string> none;
    SheetReader reader(none);
    std::vector<RefPtr<Texture>> textures;
    if (!reader.read(plistName))
        return textures;
    for (const auto& [name, frame] : reader.frames()) {
        (void)name;
        RefPtr<Texture> texture = frame->texture();
        if (std::find(textures.begin(), textures.end(), texture) == textures.end())
            textures.push_back(std::move(texture));
    }
    return textures;
}

// Replaces an existing frame, unlike addSheet; null removes the name. A removed sheet frame does
// not return by adding its sheet again, because sheets_ still holds that sheet.
void FrameCatalog::addFrame(const std::string& name, RefPtr<SpriteFrame> frame) {
    if (!frame) {
        frames_.erase(name);
        return;
    }
    frames_[name] = std::move(frame);
}

RefPtr<SpriteFrame> FrameCatalog::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

// Both must be cleared together: with sheets_ left filled, addSheet would report success for those
// sheets and add no frames.
void FrameCatalog::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
