#include "text/FaceRuns.h"

#include "text/CharClasses.h"

namespace engine::text {
namespace {

constexpr std::size_t kNoFace = static_cast<std::size_t>(-1);

std::size_t firstFaceWith(char32_t c, std::size_t faceCount, const FaceCoverage& hasGlyph) {
    for (std::size_t face = 0; face < faceCount; ++face) {
        if (hasGlyph(face, c))
            return face;
    }
    return kNoFace;
}

}  // namespace

bool isDefaultIgnorable(char32_t c) {
    return c < 0x20 || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

std::vector<FaceRun> splitByFace(std::u32string_view run, std::size_t faceCount,
                                 const FaceCoverage& hasGlyph) {
    std::vector<FaceRun> pieces;
    if (run.empty() || faceCount == 0)
        return pieces;
    const std::size_t n = run.size();

    // The face of each letter that some face has, and for each position the face of the next
    // such letter after it: shared characters look ahead to it.
    std::vector<std::size_t> letterFace(n, kNoFace);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = run[i];
        if (!isDefaultIgnorable(c) && !isCombiningMark(c) && scriptOf(c) != Script::Common)
            letterFace[i] = firstFaceWith(c, faceCount, hasGlyph);
    }
    std::vector<std::size_t> nextLetterFace(n, kNoFace);
    for (std::size_t i = n - 1; i > 0; --i)
        nextLetterFace[i - 1] = letterFace[i] != kNoFace ? letterFace[i] : nextLetterFace[i];

    // Left to right; kNoFace stays only on a prefix of characters that follow whatever comes
    // after them.
    std::vector<std::size_t> faces(n, kNoFace);
    std::size_t current = kNoFace;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = run[i];
        std::size_t face = kNoFace;
        const bool isLetter = scriptOf(c) != Script::Common;
        if (isDefaultIgnorable(c) || (isCombiningMark(c) && current != kNoFace)) {
            face = current;
        } else if (letterFace[i] != kNoFace) {
            face = letterFace[i];
        } else if (isLetter && !isCombiningMark(c)) {
            face = current;  // no face has it: it shows as missing wherever it goes
        } else if (current != kNoFace && hasGlyph(current, c)) {
            // From here on: shared characters, and a mark with no base before it in the run.
            face = current;
        } else if (nextLetterFace[i] != kNoFace && hasGlyph(nextLetterFace[i], c)) {
            face = nextLetterFace[i];
        } else {
            face = firstFaceWith(c, faceCount, hasGlyph);
            if (face == kNoFace)
                face = current;
        }
        faces[i] = face;
        if (face != kNoFace)
            current = face;
    }
    // The leading characters that followed take the first face decided after them.
    std::size_t firstDecided = 0;
    for (std::size_t face : faces) {
        if (face != kNoFace) {
            firstDecided = face;
            break;
        }
    }
    for (std::size_t i = 0; i < n && faces[i] == kNoFace; ++i)
        faces[i] = firstDecided;

    for (std::size_t i = 0; i < n; ++i) {
        if (!pieces.empty() && pieces.back().face == faces[i])
            pieces.back().end = i + 1;
        else
            pieces.push_back({i, i + 1, faces[i]});
    }
    return pieces;
}

}  // namespace engine::text
