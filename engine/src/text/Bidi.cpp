#include "text/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <limits>
#include <numeric>

namespace engine::text {

static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiParType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiLevel) == sizeof(std::int8_t));
static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

BidiParagraph::BidiParagraph(std::u32string_view paragraph) {
    // FriBidi counts in int; no label text comes near that, but never hand it a wrapped length.
    const std::size_t length =
        std::min<std::size_t>(paragraph.size(), std::numeric_limits<FriBidiStrIndex>::max() / 2);
    const auto* chars = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    const auto n = static_cast<FriBidiStrIndex>(length);
    types_.resize(length);
    levels_.assign(length, 0);
    auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
    fribidi_get_bidi_types(chars, n, types);
    for (FriBidiCharType t : types_) {
        if (FRIBIDI_IS_RTL(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t) ||
            t == FRIBIDI_TYPE_AN) {
            anyRightToLeft_ = true;
            break;
        }
    }
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (anyRightToLeft_ && length > 0) {
        std::vector<FriBidiBracketType> brackets(length);
        fribidi_get_bracket_types(chars, n, types, brackets.data());
        auto* levels = reinterpret_cast<FriBidiLevel*>(levels_.data());
        if (fribidi_get_par_embedding_levels_ex(types, brackets.data(), n, &base, levels) == 0) {
            // Out of memory inside FriBidi: draw the text in logical order rather than fail.
            std::fill(levels_.begin(), levels_.end(), 0);
            base = FRIBIDI_PAR_LTR;
            anyRightToLeft_ = false;
        }
    } else {
        base = FRIBIDI_PAR_LTR;
    }
    baseDirection_ = base;
    rightToLeft_ = FRIBIDI_IS_RTL(base);
}

std::vector<DirectedRun> BidiParagraph::visualRuns(std::size_t begin, std::size_t end) const {
    end = std::min(end, levels_.size());
    if (begin >= end)
        return {};
    if (!anyRightToLeft_)
        return {{begin, end, false}};

    // Only the line's own slice is copied and reordered, so a line costs its length, not the
    // paragraph's. The map holds paragraph indices.
    const auto offset = static_cast<std::ptrdiff_t>(begin);
    std::vector<FriBidiLevel> levels(levels_.begin() + offset,
                                     levels_.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<FriBidiStrIndex> map(end - begin);
    std::iota(map.begin(), map.end(), static_cast<FriBidiStrIndex>(begin));
    // No flags: marks stay after their base in logical order, which is what the shaper wants.
    const FriBidiLevel result = fribidi_reorder_line(
        0, reinterpret_cast<const FriBidiCharType*>(types_.data()) + offset,
        static_cast<FriBidiStrIndex>(end - begin), 0, static_cast<FriBidiParType>(baseDirection_),
        levels.data(), nullptr, map.data());
    if (result == 0)
        return {{begin, end, rightToLeft_}};

    std::vector<DirectedRun> runs;
    std::size_t previous = 0;
    for (const FriBidiStrIndex index : map) {
        const auto logical = static_cast<std::size_t>(index);
        const bool rtl = FRIBIDI_LEVEL_IS_RTL(levels[logical - begin]);
        const bool continues = !runs.empty() && runs.back().rightToLeft == rtl &&
                               (rtl ? logical + 1 == previous : logical == previous + 1);
        if (continues) {
            if (rtl) {
                runs.back().begin = logical;
            } else {
                runs.back().end = logical + 1;
            }
        } else {
            runs.push_back({logical, logical + 1, rtl});
        }
        previous = logical;
    }
    return runs;
}

char32_t mirroredChar(char32_t c) {
    FriBidiChar mirrored = c;
    return fribidi_get_mirror_char(c, &mirrored) ? mirrored : c;
}

}  // namespace engine::text
