/*
 * Turns a resource name into a shared bitmap font and hands out its glyphs and page pictures.
 * load() resolves the name to a path, looks for that path in a process-wide map, and otherwise
 * reads, parses and stores the font once findPages() has settled where its page pictures are. No
 * picture is decoded there: page() does that on request, so a const call can change pages_. A load
 * that fails is logged and answered with null but not stored, so a later call tries again.
 */
#include "text/BitmapFont.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"

namespace engine::text {
namespace {

// Resolved .fnt path -> font. Fonts live as long as the process: there are a few of them.
std::unordered_map<std::string, RefPtr<BitmapFont>>& cache() {
    static std::unordered_map<std::string, RefPtr<BitmapFont>> fonts;
    return fonts;
}

// Pads to at least four digits: 65 gives "U+0041", 0x1F600 gives "U+1F600". Even eight digits fit
// the buffer with room to spare.
std::string hexCode(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file.
bool isRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

RefPtr<BitmapFont> BitmapFont::load(const std::string& name) {
    Resources& resources = Resources::instance();
    if (name.empty() || !resources.exists(name)) {
        logOnce(LogLevel::Error, "bitmap-font:" + name,
                "cannot load bitmap font \"" + name +
                    "\": no such file below the resource roots and search paths");
        return nullptr;
    }
    const std::string path = resources.fullPathFor(name);
    // Two names that resolve to one file share one font, which keeps the name it was first loaded
    // under, also in its log lines.
    if (auto it = cache().find(path); it != cache().end())
        return it->second;

    std::optional<std::string> bytes = resources.readFile(name);
    if (!bytes) {
        logOnce(LogLevel::Error, "bitmap-font:" + name,
                "cannot load bitmap font \"" + name + "\" (" + path + "): the file cannot be read");
        return nullptr;
    }
    BitmapFontData data = parseBitmapFont(*bytes);
    for (const std::string& problem : data.problems) {
        logOnce(LogLevel::Warning, "bitmap-font:" + path + ":" + problem,
                "bitmap font \"" + name + "\" (" + path + "), skipped " + problem);
    }
    // Tested after the problems are logged, so a file in another format still shows which lines
    // were skipped.
    if (data.glyphs.empty()) {
        logOnce(LogLevel::Error, "bitmap-font:" + name,
                "cannot load bitmap font \"" + name + "\" (" + path +
                    "): no character lines; is it a text .fnt file?");
        return nullptr;
    }
    RefPtr<BitmapFont> font = makeRef<BitmapFont>(name, std::move(data));
    // Must run before the font is handed out: page() knows only the ids entered here.
    font->findPages(path);
    cache()[path] = font;
    return font;
}

void BitmapFont::findPages(const std::string& fontPath) {
    const std::filesystem::path folder = std::filesystem::path(fontPath).parent_path();
    for (const auto& [id, file] : data_.pages) {
        // Tested before the join below, because `folder / file` with an absolute `file` would drop
        // the folder altogether.
        if (!Resources::isSafeName(file)) {
            logOnce(LogLevel::Error, "bitmap-font-page:" + fontPath + ":" + file,
                    "bitmap font \"" + name_ + "\": page " + std::to_string(id) + " \"" + file +
                        "\" is not a safe resource name (absolute or with \"..\"); its characters "
                        "are not drawn");
            continue;
        }
        // The font's own folder first (a language folder holds its font with its pages), then
        // the search paths.
        const std::filesystem::path beside = folder / file;
        if (isRegularFile(beside)) {
            pages_[id] = {beside.string(), true, nullptr};
        } else if (Resources::instance().exists(file)) {
            pages_[id] = {file, false, nullptr};
        } else {
            logOnce(LogLevel::Error, "bitmap-font-page:" + fontPath + ":" + file,
                    "bitmap font \"" + name_ + "\": cannot find page " + std::to_string(id) +
                        " \"" + file +
                        "\" next to the font or below the resource roots; its "
                        "characters are not drawn");
        }
    }
    // A copy on a page that is not there leaves its glyph to its own page.
    for (auto& [c, glyph] : data_.glyphs) {
        // Compares with pages_, the pages whose picture was found, not with the listed ones, so
        // the loop above has to be finished. A page of -1 means "no copy".
        if (glyph.copy.page >= 0 && !pages_.contains(glyph.copy.page))
            glyph.copy.page = -1;
    }
    // Characters that name a page the font does not list have no picture to come from.
    std::set<int> unlisted;
    // Glyphs without an area, such as a space, need no picture and are passed over. The set gives
    // one log line per page id, however many characters name it.
    for (const auto& [c, glyph] : data_.glyphs) {
        if (glyph.width > 0 && glyph.height > 0 && !data_.pages.contains(glyph.page))
            unlisted.insert(glyph.page);
    }
    for (int id : unlisted) {
        logOnce(LogLevel::Warning, "bitmap-font-page:" + fontPath + ":#" + std::to_string(id),
                "bitmap font \"" + name_ + "\": characters are on page " + std::to_string(id) +
                    ", which the font does not list; they are not drawn");
    }
}

const Texture* BitmapFont::page(int id) const {
    auto it = pages_.find(id);
    if (it == pages_.end())
        return nullptr;
    Page& page = it->second;
    // No texture but a source left means "not tried yet". The returned pointer is borrowed: the
    // font's own reference keeps the texture alive.
    if (!page.texture && !page.source.empty()) {
        TextureCache& textures = TextureCache::instance();
        page.texture =
            page.besideFont ? textures.loadAtPath(page.source) : textures.load(page.source);
        page.source.clear();  // a page that cannot be decoded is tried once
    }
    return page.texture.get();
}

const BitmapGlyph* BitmapFont::glyphOrLog(char32_t c) const {
    if (const BitmapGlyph* g = data_.glyph(c))
        return g;
    logOnce(LogLevel::Warning, "bitmap-font-char:" + name_ + ":" + std::to_string(c),
            "bitmap font \"" + name_ + "\" has no character " + hexCode(c) + "; it is skipped");
    return nullptr;
}

}  // namespace engine::text
