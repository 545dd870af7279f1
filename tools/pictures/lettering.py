"""Text rendering for every language: font choice, runs for characters a font lacks, shaping.

Shaping goes through libraqm (PIL's RAQM layout), so Arabic joins and runs right to left and Thai
marks sit on their bases. A script font that lacks a character (Noto Sans Thai has no '!' or
digits) hands that run to Noto Sans; runs are laid out left to right, and right-to-left text must
fit in one font (check_coverage says so before anything is drawn).
"""

import functools
from pathlib import Path

import numpy as np
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont, features

NOTO = Path("/usr/share/fonts/truetype/noto")
CJK = Path("/usr/share/fonts/opentype/noto")
DEJAVU = Path("/usr/share/fonts/truetype/dejavu")

# (file, face index) per weight; later entries are fallbacks for characters the first lacks
_LATIN = {"bold": [(NOTO / "NotoSans-Bold.ttf", 0), (DEJAVU / "DejaVuSans-Bold.ttf", 0)],
          "regular": [(NOTO / "NotoSans-Regular.ttf", 0), (DEJAVU / "DejaVuSans.ttf", 0)]}


def _cjk(index):
    return {"bold": [(CJK / "NotoSansCJK-Bold.ttc", index)] + _LATIN["bold"],
            "regular": [(CJK / "NotoSansCJK-Regular.ttc", index)] + _LATIN["regular"]}


def _script(stem):
    return {"bold": [(NOTO / f"{stem}-Bold.ttf", 0)] + _LATIN["bold"],
            "regular": [(NOTO / f"{stem}-Regular.ttf", 0)] + _LATIN["regular"]}


FONT_STACKS = {"ja": _cjk(0), "ko": _cjk(1), "zh": _cjk(2), "ar": _script("NotoSansArabic"),
               "th": _script("NotoSansThai")}
LANGUAGE_TAGS = {"zh": "zh-Hans"}  # what raqm is told, for locale glyph forms
RTL = {"ar"}


def require_raqm():
    if not features.check("raqm"):
        raise SystemExit("libraqm is missing: apt-get install -y libraqm0 (Arabic and Thai need it)")


def stack(lang, weight):
    return FONT_STACKS.get(lang, _LATIN)[weight]


@functools.lru_cache(maxsize=None)
def _cmap(path, index):
    return frozenset(TTFont(str(path), fontNumber=index).getBestCmap())


@functools.lru_cache(maxsize=None)
def font(path, index, size):
    return ImageFont.truetype(str(path), size, index=index, layout_engine=ImageFont.Layout.RAQM)


def _font_for(ch, fonts):
    for i, (path, index) in enumerate(fonts):
        if ord(ch) in _cmap(path, index):
            return i
    return None


def runs(text, lang, weight):
    """Split text into (font number in the stack, text) runs; spaces stay with the run before."""
    fonts = stack(lang, weight)
    out = []
    for ch in text:
        i = _font_for(ch, fonts)
        if i is None:
            raise ValueError(f"no font for {ch!r} (U+{ord(ch):04X}) in {lang!r} text {text!r}")
        if ch.isspace() and out:
            i = out[-1][0]
        if out and out[-1][0] == i:
            out[-1] = (i, out[-1][1] + ch)
        else:
            out.append((i, ch))
    return out


def check_coverage(text, lang, weight="bold"):
    parts = runs(text, lang, weight)
    if lang in RTL and len(parts) > 1:
        raise ValueError(f"right-to-left text must fit one font: {text!r} splits into {parts}")


def _draw_args(lang):
    return {"direction": "rtl" if lang in RTL else "ltr", "language": LANGUAGE_TAGS.get(lang, lang)}


def line_width(text, lang, size, weight="bold"):
    fonts = stack(lang, weight)
    return sum(font(*fonts[i], size).getlength(part, **_draw_args(lang)) for i, part in runs(text, lang, weight))


def render_masks(text, lang, size, weight="bold", stroke=0):
    """(fill, stroke) coverage arrays of one line, same canvas, cropped to the stroked ink.

    Returns (fill, outline, baseline_row) where baseline_row is the baseline in the cropped canvas.
    """
    fonts = stack(lang, weight)
    parts = runs(text, lang, weight)
    args = _draw_args(lang)
    width = line_width(text, lang, size, weight)
    margin = stroke + size
    w = int(width) + 2 * margin
    h = 3 * size + 2 * margin
    baseline = margin + int(size * 1.4)
    masks = []
    for s in (0, stroke):
        img = Image.new("L", (w, h), 0)
        d = ImageDraw.Draw(img)
        x = float(margin)
        for i, part in parts:
            f = font(*fonts[i], size)
            d.text((x, baseline), part, font=f, anchor="ls", fill=255, stroke_width=s, stroke_fill=255, **args)
            x += f.getlength(part, **args)
        masks.append(np.asarray(img, np.float32) / 255.0)
    fill, outline = masks
    ys, xs = np.nonzero(outline > 0.0)
    if len(xs) == 0:
        return fill[:1, :1] * 0, outline[:1, :1] * 0, 0
    y0, y1, x0, x1 = ys.min(), ys.max() + 1, xs.min(), xs.max() + 1
    return fill[y0:y1, x0:x1], outline[y0:y1, x0:x1], baseline - y0


# ---------------------------------------------------------------- paragraphs

ZWSP = "\u200b"
NO_BREAK_BEFORE = set("，。！？、：；）」』】〉》・ー!?.,:;)]%")
NO_BREAK_AFTER = set("（「『【〈《([")
CHARACTER_BREAKING = {"zh", "ja"}


def _tokens(text, lang):
    """Pieces between which a line may break; each keeps the space that follows it."""
    if lang in CHARACTER_BREAKING:
        out = []
        for ch in text:
            glued = out and (out[-1][-1].isascii() and out[-1][-1].isalnum())  # "5個", "3个" stay whole
            if out and (glued or ch in NO_BREAK_BEFORE or out[-1][-1] in NO_BREAK_AFTER or ch == " "):
                out[-1] += ch
            else:
                out.append(ch)
        return out
    out = []
    current = ""
    for ch in text:
        current += ch
        if ch in (" ", ZWSP):
            out.append(current)
            current = ""
    if current:
        out.append(current)
    return out


def _clean(line):
    return line.replace(ZWSP, "").strip()


def wrap(text, lang, size, max_width, weight="regular"):
    lines = []
    current = ""
    for token in _tokens(text, lang):
        candidate = current + token
        if current and line_width(_clean(candidate), lang, size, weight) > max_width:
            lines.append(_clean(current))
            current = token
        else:
            current = candidate
    if _clean(current):
        lines.append(_clean(current))
    if lang in CHARACTER_BREAKING and len(lines) > 1 and len(lines[-1]) <= 2:
        # no line of one character and its stop: hand it a character from the line above
        tokens = _tokens(lines[-2], lang)
        if len(tokens) > 1:
            lines[-2:] = ["".join(tokens[:-1]), tokens[-1] + lines[-1]]
    return lines


def line_pitch(lang, size, weight="regular"):
    path, index = stack(lang, weight)[0]
    ascent, descent = font(path, index, size).getmetrics()
    return int(round((ascent + descent) * 1.02))


def draw_line(draw, x, baseline, text, lang, size, weight="regular", align="left", fill=255):
    """Draw one line of text on an L picture; x is the left, right or centre edge by align."""
    fonts = stack(lang, weight)
    args = _draw_args(lang)
    width = line_width(text, lang, size, weight)
    if align == "right":
        x -= width
    elif align == "center":
        x -= width / 2
    for i, part in runs(text, lang, weight):
        f = font(*fonts[i], size)
        draw.text((x, baseline), part, font=f, anchor="ls", fill=fill, **args)
        x += f.getlength(part, **args)
    return width
