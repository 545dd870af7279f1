"""Praise and result banners: big bold words with a dark outline, a light rim, a gradient and a
gloss, one set per language."""

import json

import numpy as np

from . import lettering
from .raster import blank, blur, grow, lighten, paint, rgb, shift, vertical_gradient

MAX_W, HEIGHT = 520, 140  # pixels: 260 x 70 units at most
START_SIZE = 84  # pixels; shrunk until the word fits

# banner key -> (frame name, top colour, bottom colour, outline colour)
BANNERS = {
    "Good": ("text/Good.png", "#F4FF9A", "#3CC94B", "#0D4A1C"),
    "Amazing": ("text/Amazing.png", "#FFF69A", "#FF9A1A", "#6A2600"),
    "Unbelievable": ("text/Unbelievable.png", "#FFE0F6", "#FF3FA8", "#560C44"),
    "Record-breaking": ("text/Record-breaking.png", "#FFF3A8", "#FF5A22", "#5A1200"),
    "Level completed": ("text/Level-completed.png", "#FFF8B8", "#FFB619", "#5A2E00"),
    "Game over": ("text/game-over.png", "#E4ECFF", "#7E92E0", "#1B2152"),
    "Target reached": ("text/Target-reached.png", "#E8FFF0", "#27C2A0", "#063F3A"),
}
# which sheet holds which banners
SYMS_WORDS = ["Good", "Amazing", "Unbelievable", "Record-breaking"]
TEXT_SHEET = ["Level completed", "Record-breaking", "Game over", "Target reached"]


def load_words(path):
    data = json.loads(path.read_text("utf-8"))
    words = {k: v for k, v in data.items() if not k.startswith("_")}
    for lang, table in words.items():
        missing = set(BANNERS) - set(table)
        if missing:
            raise SystemExit(f"{path}: {lang} lacks {sorted(missing)}")
        for text in table.values():
            lettering.check_coverage(text, lang)
    return words


def _stack(lines, lang, size, stroke):
    """Render lines centred under each other; returns (fill, outline) cropped to the ink."""
    rendered = [lettering.render_masks(t, lang, size, "bold", stroke) for t in lines]
    if len(rendered) == 1:
        return rendered[0][0], rendered[0][1]
    pitch = int(size * 1.12)
    w = max(o.shape[1] for _, o, _ in rendered)
    top = max(b for _, _, b in rendered)
    h = top + pitch * (len(lines) - 1) + max(o.shape[0] - b for _, o, b in rendered)
    fill = np.zeros((h, w), np.float32)
    outline = np.zeros((h, w), np.float32)
    for i, (f, o, b) in enumerate(rendered):
        y = top + pitch * i - b
        x = (w - o.shape[1]) // 2
        fill[y : y + f.shape[0], x : x + f.shape[1]] = np.maximum(fill[y : y + f.shape[0], x : x + f.shape[1]], f)
        outline[y : y + o.shape[0], x : x + o.shape[1]] = np.maximum(outline[y : y + o.shape[0], x : x + o.shape[1]], o)
    return fill, outline


def _fit_lines(lines, lang, box):
    max_w, height, size = box
    while True:
        stroke = max(3, round(size * 0.11))
        fill, outline = _stack(lines, lang, size, stroke)
        h, w = outline.shape
        if (w <= max_w - 16 and h <= height - 14) or size <= 20:
            return size, fill, outline, stroke
        size -= 2


def _two_line_splits(text):
    words = text.split(" ")
    return [[" ".join(words[:i]), " ".join(words[i:])] for i in range(1, len(words))]


def _fit(text, lang, box):
    """The biggest lettering: one line, or two lines when that makes the words much bigger."""
    best = _fit_lines([text], lang, box)
    if best[0] < box[2] * 0.7:
        for lines in _two_line_splits(text):
            candidate = _fit_lines(lines, lang, box)
            if candidate[0] > best[0] * 1.15 and candidate[0] > best[0] + 6:
                best = candidate
    return best[1:]


def banner(text, lang, key):
    return lettering_picture(text, lang, BANNERS[key][1:], (MAX_W, HEIGHT, START_SIZE))


def lettering_picture(text, lang, colours, box):
    """Outlined gradient words in a picture at most box = (width, height, start font size) px,
    as wide as the words and exactly `height` tall; colours = (top, bottom, outline) hex."""
    top, bottom, edge = colours
    max_w, height, _ = box
    fill, outline, stroke = _fit(text, lang, box)
    h, w = outline.shape
    cw = min(max_w, w + 20)
    out = blank(cw, height)
    x0 = (cw - w) // 2
    y0 = (height - h - 4) // 2

    def place(mask):
        canvas = np.zeros((height, cw), np.float32)
        canvas[y0 : y0 + h, x0 : x0 + w] = mask
        return canvas

    fill_c, outline_c = place(fill), place(outline)
    ys = np.nonzero(fill_c.max(axis=1) > 0.5)[0]
    top_row, bottom_row = (ys.min(), ys.max() + 1) if len(ys) else (0, height)
    drop = max(2, stroke // 2)
    paint(out, blur(shift(outline_c, 0, drop), 2.0), rgb("#000000"), 0.45)
    paint(out, outline_c, rgb(edge))
    rim = grow(fill_c, max(1, stroke // 4))
    paint(out, blur(rim, 0.6), lighten(rgb(bottom), 0.55))
    gradient = vertical_gradient(cw, height, [(0.0, rgb(top)), (0.5, lighten(rgb(bottom), 0.25)), (1.0, rgb(bottom))], top_row, bottom_row)
    paint(out, fill_c, gradient)
    band = vertical_gradient(cw, height, [(0.0, (1, 1, 1)), (0.45, (1, 1, 1)), (0.5, (0, 0, 0)), (1.0, (0, 0, 0))], top_row, bottom_row)[..., 0]
    paint(out, fill_c * band, (1, 1, 1), 0.28)
    return out


def banner_frames(words, lang, keys):
    return {BANNERS[k][0]: banner(words[lang][k], lang, k) for k in keys}
