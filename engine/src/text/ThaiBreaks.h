#pragma once
// Word boundaries in Thai text, which has no spaces between words (libthai's dictionary).
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::text {

// The resource name of a word dictionary the game may ship; without one libthai's own is used.
inline constexpr const char* kThaiDictionaryName = "thai/thbrk.tri";

// Indices (0 < i < text.size()) inside runs of Thai characters where a word starts, in
// ascending order. Text outside Thai runs gives none. Without libthai's dictionary the list is
// empty (logged once) and Thai lines break at spaces only.
std::vector<std::size_t> thaiWordBreaks(std::u32string_view text);

}  // namespace engine::text
