#pragma once
// What the layout needs to know about single characters: their script (for shaping runs) and
// their part in line breaking. Covers the scripts of the game's fifteen languages; anything else
// counts as Common, which shapes with the default rules.
#include <string_view>

namespace engine::text {

enum class Script { Common, Latin, Greek, Cyrillic, Arabic, Hebrew, Thai, Han, Hangul };

// Common covers digits, punctuation, spaces and combining marks outside a script's own block;
// they join the script of the text around them. Han stands for ideographs and kana together:
// they shape alike and splitting Japanese into many runs gains nothing.
Script scriptOf(char32_t c);
// The ISO 15924 tag the shaper expects ("Arab", "Thai", ...).
const char* scriptTag(Script script);

// Spaces a line may break after; no-break spaces are not among them.
bool isBreakingSpace(char32_t c);
// Marks and joiners that belong to the character before them: a line never starts with one.
bool isCombiningMark(char32_t c);
// Ideographs, kana and CJK symbols: a line may break between any two of them.
bool isIdeographic(char32_t c);
// Closing punctuation that must stay on the line of the character before it ("。", ")", "!").
bool isNoBreakBefore(char32_t c);
// Opening punctuation that must stay with the character after it ("「", "(").
bool isNoBreakAfter(char32_t c);
// Thai letters, vowels and tone marks (U+0E01..U+0E5B).
bool isThai(char32_t c);

}  // namespace engine::text
