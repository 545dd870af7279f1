/*
 * Decides at which indexes of a paragraph a new line may start: one pass applies the rules for
 * neighbouring characters, then Thai word boundaries are added, both filtered through
 * isClusterBoundary.
 */
#include "text/LineBreaks.h"

#include "text/CharClasses.h"
#include "text/ThaiBreaks.h"

namespace engine::text {

bool isClusterBoundary(std::u32string_view paragraph, std::size_t i) {
    if (i == 0 || i >= paragraph.size())
        return true;
    // A joiner glues the characters on both sides.
    return !isCombiningMark(paragraph[i]) && paragraph[i - 1] != 0x200D;
}

std::vector<std::uint8_t> lineBreakOpportunities(std::u32string_view paragraph, bool anywhere) {
    const std::size_t n = paragraph.size();
    std::vector<std::uint8_t> can(n + 1, 0);
    for (std::size_t i = 1; i < n; ++i) {
        const char32_t before = paragraph[i - 1];
        const char32_t after = paragraph[i];
        // Only the end of a run of spaces opens a break: "a  b" gives index 3 alone.
        if (isBreakingSpace(after) || !isClusterBoundary(paragraph, i))
            continue;
        // Tested ahead of the punctuation rules, so even closing punctuation may start a line
        // after a space.
        if (isBreakingSpace(before)) {
            can[i] = 1;
            continue;
        }
        if (isNoBreakBefore(after) || isNoBreakAfter(before))
            continue;
        if (anywhere || isIdeographic(before) || isIdeographic(after))
            can[i] = 1;
    }
    for (std::size_t i : thaiWordBreaks(paragraph)) {
        if (isClusterBoundary(paragraph, i))
            can[i] = 1;
    }
    return can;
}

}  // namespace engine::text
