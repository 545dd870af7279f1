#pragma once
// Texts by key in the device's language. The text file is the one the resource lookup finds for
// the logical name "LocalizedStr" (the lookup dictionary maps it to a file name, the search paths
// pick the language folder), so the fallback is per file: a key missing from the current
// language's file shows as the key, not as the English text.
namespace engine {
class PushButton;
}

// The text for `key`, or `key` itself when the table has no entry for it or the entry is empty
// (a null key gives ""). The table is read on the first lookup, and again on every lookup while
// it is empty: a missing, unreadable or empty file leaves every key showing as itself (logged
// once). A returned text stays valid until PurgeLocalizedStringCache; copy it at once.
// `comment` is ignored.
const char* LocalizedString(const char* key, const char* comment);

// Empties the table; the next lookup reads the file again through the search paths in force.
void PurgeLocalizedStringCache();

// Styles a push button of a freshly loaded layout and translates its title: with the device in
// Arabic, black titles in the system font at size 14 (it joins Arabic letters); otherwise white
// titles in "font/font_white.fnt"; both for the normal and the highlighted state. The title label
// is anchored at (0.5, 0.4), and the normal-state title, a key in the layout, becomes its text.
void localizeButton(engine::PushButton* button);
