#pragma once
// Where a line may end inside one paragraph of logical text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::text {

// For each index i of `paragraph` (and one past its end), whether a line may start at i.
// Index 0 and the end are never opportunities; the caller ends the paragraph anyway.
//  - default: after a run of spaces, between ideographs (and next to one), at Thai word
//    boundaries; closing punctuation stays with the character before it, opening punctuation
//    with the one after;
//  - `anywhere`: also between any two characters, except before a space or a combining mark.
std::vector<std::uint8_t> lineBreakOpportunities(std::u32string_view paragraph, bool anywhere);

// True when a line may be cut before index i in an emergency (a word wider than the line):
// not inside a character and its marks.
bool isClusterBoundary(std::u32string_view paragraph, std::size_t i);

}  // namespace engine::text
