#pragma once
// Shows a layout's words as the player reads them: labels and button titles in layout files
// hold text keys, which the game's screens replace by their texts.
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace preview {

// The text of a key, or nullopt when `key` is not a key of the text table.
using TextLookup = std::function<std::optional<std::string>(const std::string& key)>;

// Looks keys up with the game's LocalizedString, in the language of the search paths in force.
TextLookup gameTexts();

// Replaces, in `root` and below, every label text and every button title (each state that has
// one) that is a key by its text. Returns how many were replaced.
int localizeTree(engine::Node& root, const TextLookup& lookup);

}  // namespace preview
