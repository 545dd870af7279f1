#include "text/TextLayout.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "text/Bidi.h"
#include "text/LineBreaks.h"

namespace engine::text {
namespace {

// Lines may exceed the maximum by this much before they wrap: measurement noise, not text.
constexpr float kWidthSlack = 0.01f;

// Splits a direction run into script runs. Common characters join the script before them
// (or after them at the start), so punctuation shapes with its words.
std::vector<LayoutRun> scriptRuns(std::u32string_view paragraph, const DirectedRun& run) {
    std::vector<LayoutRun> pieces;
    for (std::size_t i = run.begin; i < run.end; ++i) {
        const Script s = scriptOf(paragraph[i]);
        if (pieces.empty()) {
            pieces.push_back({i, i + 1, run.rightToLeft, s});
            continue;
        }
        LayoutRun& last = pieces.back();
        if (s == Script::Common || s == last.script) {
            last.end = i + 1;
        } else if (last.script == Script::Common) {
            last.script = s;
            last.end = i + 1;
        } else {
            pieces.push_back({i, i + 1, run.rightToLeft, s});
        }
    }
    return pieces;
}

class ParagraphLayout {
  public:
    ParagraphLayout(std::u32string_view paragraph, RunMeasurer& measurer)
        : text_(paragraph), bidi_(paragraph), measurer_(measurer) {}

    bool isRightToLeft() const { return bidi_.isRightToLeft(); }

    // Runs of the line [begin, end) placed left to right; `width` receives the line's width.
    std::vector<LayoutRun> placeRuns(std::size_t begin, std::size_t end, float& width) {
        std::vector<LayoutRun> placed;
        width = 0;
        for (const DirectedRun& run : bidi_.visualRuns(begin, end)) {
            std::vector<LayoutRun> pieces = scriptRuns(text_, run);
            // Script pieces are in logical order; right-to-left ones are drawn last-first.
            if (run.rightToLeft)
                std::reverse(pieces.begin(), pieces.end());
            for (LayoutRun& piece : pieces) {
                piece.x = width;
                piece.width =
                    measurer_.measureRun(text_.substr(piece.begin, piece.end - piece.begin),
                                         piece.rightToLeft, piece.script);
                width += piece.width;
                placed.push_back(piece);
            }
        }
        return placed;
    }

    float widthOf(std::size_t begin, std::size_t end) {
        float width = 0;
        placeRuns(begin, end, width);
        return width;
    }

    std::size_t trimEnd(std::size_t begin, std::size_t end) const {
        while (end > begin && isBreakingSpace(text_[end - 1]))
            --end;
        return end;
    }

    // Ends of the lines (exclusive, before trimming) when wrapped at `maxWidth`.
    std::vector<std::size_t> wrap(float maxWidth, bool anywhere) {
        const std::size_t n = text_.size();
        if (maxWidth <= 0 || n == 0)
            return {n};
        const std::vector<std::uint8_t> can = lineBreakOpportunities(text_, anywhere);
        NextEnd nextBreak([&can](std::size_t e) { return can[e] != 0; }, n);
        NextEnd nextCluster([this](std::size_t e) { return isClusterBoundary(text_, e); }, n);
        NextEnd nextCharacter([this](std::size_t e) { return !isCombiningMark(text_[e]); }, n);
        std::vector<std::size_t> ends;
        std::size_t start = 0;
        while (start < n) {
            std::size_t best = lastFitting(start, n, nextBreak, maxWidth, true);
            if (best == start) {
                // A word wider than the line is cut between characters with their marks; a
                // chain of joined characters wider than the line is cut after a joiner.
                const std::size_t wordEnd = nextBreak(start + 1);
                best = lastFitting(start, wordEnd, nextCluster, maxWidth, false);
                if (best == start)
                    best = lastFitting(start, wordEnd, nextCharacter, maxWidth, false);
                if (best == start)
                    best = nextCharacter(start + 1);
            }
            ends.push_back(best);
            start = best;
        }
        return ends;
    }

  private:
    // The first allowed line end at or after a position (the paragraph's end when there is
    // none). It remembers its last answer: a long stretch without an allowed end is scanned
    // once, not once for every line cut out of it.
    class NextEnd {
      public:
        NextEnd(std::function<bool(std::size_t)> allowed, std::size_t end)
            : allowed_(std::move(allowed)), end_(end) {}

        std::size_t operator()(std::size_t from) {
            if (from >= askedFrom_ && from <= answer_)
                return answer_;
            std::size_t e = from;
            while (e < end_ && !allowed_(e))
                ++e;
            askedFrom_ = from;
            answer_ = e;
            return e;
        }

      private:
        std::function<bool(std::size_t)> allowed_;
        std::size_t end_;
        std::size_t askedFrom_ = 1;
        std::size_t answer_ = 0;
    };

    // Prefixes of a long stretch are measured first, doubling from this many code points, so
    // that deciding whether it fits costs about a line's length, not the stretch's.
    static constexpr std::size_t kFirstPrefix = 64;

    bool fits(std::size_t begin, std::size_t end, float maxWidth) {
        for (std::size_t prefix = kFirstPrefix; prefix < end - begin; prefix *= 2) {
            if (widthOf(begin, begin + prefix) > maxWidth + kWidthSlack)
                return false;
        }
        return widthOf(begin, end) <= maxWidth + kWidthSlack;
    }

    // The farthest end in (start, limit] given by `next` whose line from `start` fits, or
    // `start` when none does. Widths grow with the line, so ends are probed at doubling
    // distances and the last step is halved: the cost is a few measurements of about the
    // line's length however long the rest of the paragraph is.
    std::size_t lastFitting(std::size_t start, std::size_t limit, NextEnd& next, float maxWidth,
                            bool trimSpaces) {
        auto fitsAt = [&](std::size_t e) {
            return fits(start, trimSpaces ? trimEnd(start, e) : e, maxWidth);
        };
        std::size_t fit = start;       // every allowed end up to here fits
        std::size_t over = limit + 1;  // no allowed end from here on fits
        for (std::size_t step = 1; fit < limit; step *= 2) {
            const std::size_t e = std::min(next(std::max(fit + 1, start + step)), limit);
            if (!fitsAt(e)) {
                over = e;
                break;
            }
            fit = e;
        }
        while (over - fit > 1) {
            const std::size_t middle = fit + (over - fit) / 2;
            const std::size_t e = next(middle);
            if (e >= over) {
                over = middle;
            } else if (fitsAt(e)) {
                fit = e;
            } else {
                over = e;
            }
        }
        return fit;
    }

    std::u32string_view text_;
    BidiParagraph bidi_;
    RunMeasurer& measurer_;
};

TextAlignment resolve(TextAlignment alignment, bool rightToLeft) {
    if (alignment != TextAlignment::Natural)
        return alignment;
    return rightToLeft ? TextAlignment::Right : TextAlignment::Left;
}

}  // namespace

TextLayout layoutText(std::u32string_view text, const LayoutOptions& options,
                      RunMeasurer& measurer) {
    TextLayout layout;
    if (text.empty())
        return layout;
    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string_view::npos)
            paragraphEnd = text.size();
        std::size_t contentEnd = paragraphEnd;
        if (contentEnd > paragraphStart && text[contentEnd - 1] == U'\r')
            --contentEnd;

        ParagraphLayout paragraph(text.substr(paragraphStart, contentEnd - paragraphStart),
                                  measurer);
        std::size_t lineStart = 0;
        for (std::size_t lineEnd : paragraph.wrap(options.maxWidth, options.breakAnywhere)) {
            const std::size_t trimmed = paragraph.trimEnd(lineStart, lineEnd);
            LayoutLine line;
            line.begin = paragraphStart + lineStart;
            line.end = paragraphStart + trimmed;
            line.rightToLeftParagraph = paragraph.isRightToLeft();
            line.runs = paragraph.placeRuns(lineStart, trimmed, line.width);
            for (LayoutRun& run : line.runs) {
                run.begin += paragraphStart;
                run.end += paragraphStart;
            }
            layout.widestLine = std::max(layout.widestLine, line.width);
            layout.lines.push_back(std::move(line));
            lineStart = lineEnd;
        }
        paragraphStart = paragraphEnd + 1;
    }

    layout.boxWidth = std::max(options.maxWidth > 0 ? options.maxWidth : 0.0f, layout.widestLine);
    for (LayoutLine& line : layout.lines) {
        switch (resolve(options.alignment, line.rightToLeftParagraph)) {
            case TextAlignment::Center:
                line.x = (layout.boxWidth - line.width) / 2;
                break;
            case TextAlignment::Right:
                line.x = layout.boxWidth - line.width;
                break;
            default:
                line.x = 0;
                break;
        }
    }
    return layout;
}

}  // namespace engine::text
