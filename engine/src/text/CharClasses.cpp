/*
 * Sorts code points into scripts and line-breaking classes by fixed range tests that keep no
 * state. isIdeographic builds on scriptOf; the other character tests stand alone. The classes
 * overlap: U+3001 is ideographic and also must not start a line, so a caller has to ask several
 * tests and let the no-break ones win. A code point outside the listed ranges is Common or gives
 * false.
 */
#include "text/CharClasses.h"

namespace engine::text {
namespace {

constexpr bool in(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

}  // namespace

Script scriptOf(char32_t c) {
    if (c < 0x80) {
        return (in(c, 'A', 'Z') || in(c, 'a', 'z')) ? Script::Latin : Script::Common;
    }
    // The multiplication and division signs sit among the accented letters of this range and must
    // not count as Latin.
    if (in(c, 0x00C0, 0x024F))
        return (c == 0x00D7 || c == 0x00F7) ? Script::Common : Script::Latin;
    // The gap from U+02B0 to U+036F is left to Common, so the combining accents from U+0300 join
    // the text around them.
    if (in(c, 0x0250, 0x02AF) || in(c, 0x1E00, 0x1EFF))
        return Script::Latin;
    if (in(c, 0x0370, 0x03FF) || in(c, 0x1F00, 0x1FFF))
        return Script::Greek;
    if (in(c, 0x0400, 0x052F))
        return Script::Cyrillic;
    if (in(c, 0x0590, 0x05FF) || in(c, 0xFB1D, 0xFB4F))
        return Script::Hebrew;
    if (in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) ||
        in(c, 0xFB50, 0xFDFF) || in(c, 0xFE70, 0xFEFF)) {
        // Arabic comma, semicolon and question mark are Arabic too; the digits stay Arabic so
        // that a number inside Arabic text shapes with it.
        return c == 0xFEFF ? Script::Common : Script::Arabic;
    }
    if (in(c, 0x0E00, 0x0E7F))
        return Script::Thai;
    if (in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xAC00, 0xD7AF)) {
        return Script::Hangul;
    }
    // In the CJK symbols block only the listed letter-like signs, such as U+3005 and the numerals
    // from U+3021, count as Han; its brackets and stops stay Common. U+3040 to U+30FF is kana,
    // U+FF66 to U+FF9F its halfwidth forms.
    if (in(c, 0x2E80, 0x2FDF) || c == 0x3005 || c == 0x3007 || in(c, 0x3021, 0x3029) ||
        in(c, 0x3038, 0x303B) || in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) ||
        in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) ||
        in(c, 0xFF66, 0xFF9F) || in(c, 0x20000, 0x3FFFF)) {
        return Script::Han;
    }
    return Script::Common;
}

const char* scriptTag(Script script) {
    switch (script) {
        // Digits and punctuation on their own shape like Latin.
        case Script::Common:
            return "Latn";
        case Script::Latin:
            return "Latn";
        case Script::Greek:
            return "Grek";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Arabic:
            return "Arab";
        case Script::Hebrew:
            return "Hebr";
        case Script::Thai:
            return "Thai";
        case Script::Han:
            return "Hani";
        case Script::Hangul:
            return "Hang";
    }
    return "Latn";
}

// The ranges step around U+2007, which is a no-break space. A newline gives false too.
bool isBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x1680 || in(c, 0x2000, 0x2006) || in(c, 0x2008, 0x200A) ||
           c == 0x205F || c == 0x3000;
}

// A mark inside a script's block also has that script: U+064B is a mark here and Arabic in
// scriptOf, so code that wants only letters must ask both. The joiners U+200C and U+200D and the
// variation selectors from U+FE00 count as marks.
bool isCombiningMark(char32_t c) {
    return in(c, 0x0300, 0x036F) || in(c, 0x0483, 0x0489) || in(c, 0x0591, 0x05BD) ||
           in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) || c == 0x0670 || in(c, 0x06D6, 0x06DC) ||
           in(c, 0x06DF, 0x06E4) || in(c, 0x06E7, 0x06E8) || in(c, 0x06EA, 0x06ED) || c == 0x0E31 ||
           in(c, 0x0E34, 0x0E3A) || in(c, 0x0E47, 0x0E4E) || in(c, 0x1AB0, 0x1AFF) ||
           in(c, 0x1DC0, 0x1DFF) || in(c, 0x200C, 0x200D) || in(c, 0x20D0, 0x20FF) ||
           in(c, 0x3099, 0x309A) || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F);
}

// Adds CJK punctuation and fullwidth forms that scriptOf calls Common, such as U+3001 and U+FF01.
bool isIdeographic(char32_t c) {
    return scriptOf(c) == Script::Han || in(c, 0x3000, 0x303F) || in(c, 0xFF01, 0xFF65);
}

bool isNoBreakBefore(char32_t c) {
    switch (c) {
        case '!':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '?':
        case ']':
        case '}':
        case 0x00BB:
        case 0x060C:
        case 0x061B:
        case 0x061F:
        case 0x2019:
        case 0x201D:
        case 0x2026:
        case 0x203A:
        case 0x3001:
        case 0x3002:
        case 0x3005:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3017:
        case 0x3019:
        case 0x301B:
        case 0x301E:
        case 0x301F:
        // From here to U+30FE come small kana, iteration and length marks and the middle dot,
        // which must not start a line either.
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
        case 0x309D:
        case 0x309E:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x30EE:
        case 0x30F5:
        case 0x30F6:
        case 0x30FB:
        case 0x30FC:
        case 0x30FD:
        case 0x30FE:
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:
        case 0xFF61:
        case 0xFF63:
        case 0xFF64:
            return true;
        default:
            return false;
    }
}

// Straight quotes open and close alike and are in neither list; U+00AB counts as opening and
// U+00BB as closing.
bool isNoBreakAfter(char32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0x00AB:
        case 0x2018:
        case 0x201C:
        case 0x2039:
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3014:
        case 0x3016:
        case 0x3018:
        case 0x301A:
        case 0x301D:
        case 0xFF08:
        case 0xFF3B:
        case 0xFF5B:
        case 0xFF62:
            return true;
        default:
            return false;
    }
}

// Narrower than the U+0E00 to U+0E7F range that scriptOf takes, yet the Thai digits U+0E50 to
// U+0E59 are included.
bool isThai(char32_t c) {
    return in(c, 0x0E01, 0x0E5B);
}

}  // namespace engine::text
