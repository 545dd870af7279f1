/*
 * Looks up texts in a table that is filled from the text file on demand. LocalizedString calls
 * loadTable whenever the table is empty, and PurgeLocalizedStringCache empties it to force a fresh
 * read, for example after the search paths change. localizeButton uses the same lookup for a
 * button's title.
 */
#include "services/LocalizedString.h"

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/resources/Language.h"
#include "engine/resources/Resources.h"
#include "engine/scene/PushButton.h"
#include "services/LocalizedStringGrammar.h"
#include "services/Singleton.h"

namespace {

const char* const kTextFile = "LocalizedStr";
const char* const kTitleFont = "font/font_white.fnt";
constexpr float kArabicTitleSize = 14;

// Owns the texts that LocalizedString hands out; node-based, so a value's address stays put
// while others are added. Emptied with the game's singletons between tests.
LocalizedStringTable& table() {
    static LocalizedStringTable texts;
    // Initialising this static puts the clearing function on the reset list exactly once, on the
    // first call of table().
    static const bool resettable = (singleton_detail::addReset([] { texts.clear(); }), true);
    (void)resettable;
    return texts;
}

void loadTable() {
    auto& resources = engine::Resources::instance();
    const std::string path = resources.fullPathFor(kTextFile);
    std::optional<std::string> bytes = resources.readFile(kTextFile);
    // The table stays empty on this path, so the next lookup tries the file again.
    if (!bytes) {
        engine::logOnce(engine::LogLevel::Warning, "texts:missing:" + path,
                        "the text file \"" + std::string(kTextFile) +
                            "\" is missing below the resource folders (is it in fileLookup.plist "
                            "and a share/Localized_<lang> folder?); every text shows its key");
        return;
    }
    // This replaces the whole table. LocalizedString loads only while it is empty, so no text
    // handed out from the current table is lost.
    table() = parseLocalizedStrings(*bytes);
    if (table().empty()) {
        engine::logOnce(engine::LogLevel::Warning, "texts:empty:" + path,
                        "the text file \"" + path +
                            "\" holds no entries (one '\"key\" = \"text\";' a line); every text "
                            "shows its key");
    }
}

}  // namespace

const char* LocalizedString(const char* key, const char* /*comment*/) {
    if (!key)
        return "";
    if (table().empty())
        loadTable();
    auto it = table().find(key);
    // The caller's own pointer comes back here, so this result lives only as long as the caller's
    // key, unlike a text from the table.
    if (it == table().end() || it->second.empty())
        return key;
    return it->second.c_str();
}

void PurgeLocalizedStringCache() {
    table().clear();
}

void localizeButton(engine::PushButton* button) {
    using engine::Color3B;
    using engine::ControlState;
    if (!button)
        return;
    // Both states get the font and colour, but the translated title is set for the normal state
    // only.
    for (ControlState state : {ControlState::Normal, ControlState::Highlighted}) {
        if (engine::device::language() == engine::Language::Arabic) {
            button->setTitleColorForState(Color3B::Black, state);
            button->setTitleSystemFontSizeForState(kArabicTitleSize, state);
        } else {
            button->setTitleColorForState(Color3B::White, state);
            button->setTitleBitmapFontForState(kTitleFont, state);
        }
    }
    button->setTitleLabelAnchor({0.5f, 0.4f});
    // The key is kept in a local string because LocalizedString may return that very pointer,
    // which must stay valid until the title is set.
    const std::string key = button->getTitleForState(ControlState::Normal);
    button->setTitleForState(LocalizedString(key.c_str(), nullptr), ControlState::Normal);
}
