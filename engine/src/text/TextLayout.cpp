#include "text/TextLayout.h"

#include <algorithm>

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
        std::vector<std::size_t> ends;
        std::size_t start = 0;
        while (start < n) {
            std::size_t best = start;
            std::size_t firstCandidate = n;
            for (std::size_t e = start + 1; e <= n; ++e) {
                if (e != n && !can[e])
                    continue;
                if (firstCandidate == n)
                    firstCandidate = e;
                if (widthOf(start, trimEnd(start, e)) > maxWidth + kWidthSlack)
                    break;
                best = e;
            }
            if (best == start)
                best = cutWord(start, firstCandidate, maxWidth);
            ends.push_back(best);
            start = best;
        }
        return ends;
    }

  private:
    // The longest run of whole characters from `start` (at least one) that fits: for a word
    // wider than the line.
    std::size_t cutWord(std::size_t start, std::size_t wordEnd, float maxWidth) {
        std::size_t best = start + 1;
        while (best < wordEnd && !isClusterBoundary(text_, best))
            ++best;
        for (std::size_t e = best + 1; e <= wordEnd; ++e) {
            if (!isClusterBoundary(text_, e))
                continue;
            if (widthOf(start, e) > maxWidth + kWidthSlack)
                break;
            best = e;
        }
        return best;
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
