"""The lines mode's help page: three small board sketches (a ball moving along a free path, five
in a row vanishing, three new balls after a move, with where the next ones are shown) with the
rules beside them, the two joker balls with what they do, and how a game ends."""

import json

import numpy as np
from PIL import Image, ImageDraw

from . import lettering, shapes
from .banners import lettering_picture
from .raster import (
    blank,
    blur,
    ellipse_mask,
    from_image,
    paint,
    paste_over,
    polygon_mask,
    polyline_mask,
    rgb,
    ring_mask,
    rrect_mask,
    shift,
    to_image,
    vertical_gradient,
)
from .tiles import rainbow_joker, tile, wildcard_joker

# Drawn at twice the content scale, so that every phone up to 4 pixels a unit shows it scaled down
# (sharp); the help dialog fits it to its 280 x 360 unit box whatever its pixels.
PX = 4  # pixels per design unit
PAGE_W, PAGE_H = 280 * PX, 360 * PX
CELL = 15 * PX  # one cell of a sketch board
BALL = 13 * PX
JOKER = 16 * PX  # the joker tiles, at their own 64 pixels
TITLE_H = 38 * PX
SECTION_H = 68 * PX
SECTION_PITCH = SECTION_H + 3 * PX
SECTION_TOPS = tuple(41 * PX + i * SECTION_PITCH for i in range(3))
JOKERS_TOP = SECTION_TOPS[-1] + SECTION_PITCH
JOKERS_H = 70 * PX
END_TOP = JOKERS_TOP + JOKERS_H
MARGIN = 10 * PX  # page edge to a sketch
TEXT_SIZE = int(13.5 * PX)  # font size of the rules, shrunk where a text does not fit its box
TITLE_COLOURS = ("#FFF8B8", "#FFB619", "#5A2E00")
SECTIONS = ("move", "five", "new")


def _k(v):
    """A length inside a sketch, given in 34ths of a cell."""
    return v * CELL / 34


def load_texts(path):
    data = json.loads(path.read_text("utf-8"))
    texts = {k: v for k, v in data.items() if not k.startswith("_")}
    for lang, table in texts.items():
        missing = {"title", "end", "preview", "jokers", *SECTIONS} - set(table)
        if missing:
            raise SystemExit(f"{path}: {lang} lacks {sorted(missing)}")
        for text in table.values():
            lettering.check_coverage(text.replace(lettering.ZWSP, ""), lang, "regular")
            lettering.check_coverage(text.replace(lettering.ZWSP, ""), lang, "bold")
    return texts


def _ball(index, size=BALL, alpha=1.0):
    img = to_image(tile(index)).convert("RGBa").resize((size, size), Image.LANCZOS).convert("RGBA")
    arr = from_image(img)
    arr[..., 3] *= alpha
    return arr


PAD = 3 * PX  # board rim around the cells


def _board(cols, rows):
    w, h = cols * CELL + 2 * PAD, rows * CELL + 2 * PAD
    out = blank(w, h)
    paint(out, rrect_mask(w, h, (0, 0, w, h), 2 * PAD), rgb("#120F33"), 0.75)
    inset = _k(1)
    for c in range(cols):
        for r in range(rows):
            x, y = PAD + c * CELL, PAD + r * CELL
            box = (x + inset, y + inset, x + CELL - inset, y + CELL - inset)
            paint(out, rrect_mask(w, h, box, _k(6)), rgb("#3E3888"), 0.7)
    return out


def _centre(c, r):
    return PAD + c * CELL + CELL / 2, PAD + r * CELL + CELL / 2


def _put(board, index, c, r, size=BALL, alpha=1.0):
    x, y = _centre(c, r)
    paste_over(board, _ball(index, size, alpha), int(round(x - size / 2)), int(round(y - size / 2)))


def _glint(board, x, y, r, alpha=1.0):
    h, w = board.shape[:2]
    paint(board, polygon_mask(w, h, shapes.place(shapes.sparkle(0.28), x, y, r)), (1, 1, 1), alpha)


def sketch_move():
    board = _board(5, 4)
    h, w = board.shape[:2]
    for index, c, r in ((3, 1, 2), (2, 3, 3), (4, 3, 1), (0, 1, 0)):
        _put(board, index, c, r)
    path = [(0, 3), (0, 1), (2, 1), (2, 0), (4, 0)]
    points = [_centre(c, r) for c, r in path]
    dots = _dotted(points, _k(9))
    dot = _k(2.6)
    for x, y in dots[1:-2]:
        paint(board, ellipse_mask(w, h, (x - dot, y - dot, x + dot, y + dot)), (1, 1, 1), 0.9)
    tx, ty = points[-1]
    ring = _k(15)
    paint(board, ring_mask(w, h, (tx - ring, ty - ring, tx + ring, ty + ring), _k(8), _k(2.2)), (1, 1, 1), 0.9)
    _put(board, 1, 4, 0, alpha=0.4)
    ax, ay = tx - _k(17), ty
    arrow = [(ax + _k(2), ay), (ax - _k(7), ay - _k(6)), (ax - _k(7), ay + _k(6))]
    paint(board, polygon_mask(w, h, arrow), (1, 1, 1))
    _put(board, 1, 0, 3)
    return board


def _dotted(points, step):
    out = []
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = float(np.hypot(x1 - x0, y1 - y0))
        d = carry
        while d <= length:
            t = d / length
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
            d += step
        carry = d - length
    return out


def sketch_five():
    board = _board(5, 4)
    h, w = board.shape[:2]
    for index, c, r in ((2, 0, 0), (1, 3, 0), (3, 4, 3), (4, 1, 2), (1, 2, 3)):
        _put(board, index, c, r)
    x0, y = _centre(0, 1)
    x1, _ = _centre(4, 1)
    reach = _k(17)
    glow = rrect_mask(w, h, (x0 - reach, y - reach, x1 + reach, y + reach), _k(14))
    paint(board, blur(glow, _k(4)), rgb("#FFF3A0"), 0.55)
    for c in range(5):
        x, yc = _centre(c, 1)
        s = int(round(BALL - _k(2) * abs(c - 2)))
        paste_over(board, _ball(0, s, 1.0 - 0.12 * abs(c - 2)), int(x - s / 2), int(yc - s / 2))
    paint(board, polyline_mask(w, h, [(x0 - _k(8), y), (x1 + _k(8), y)], _k(3)), (1, 1, 1), 0.85)
    for gx, gy, r in ((x0 + _k(10), y - _k(20), _k(8)), (x1 - _k(14), y + _k(19), _k(9)),
                      (x1 + _k(10), y - _k(15), _k(6)), ((x0 + x1) / 2, y - _k(22), _k(6))):
        _glint(board, gx, gy, r)
    return board


def sketch_new():
    board = _board(5, 4)
    h, w = board.shape[:2]
    for index, c, r in ((2, 0, 1), (3, 3, 0), (4, 2, 2), (0, 0, 3), (1, 4, 3)):
        _put(board, index, c, r)
    for index, c, r in ((1, 1, 0), (4, 4, 1), (0, 2, 3)):
        x, y = _centre(c, r)
        for k in range(8):
            a = np.pi * 2 * k / 8 + 0.3
            p = [(x + np.cos(a) * _k(13), y + np.sin(a) * _k(13)), (x + np.cos(a) * _k(16.5), y + np.sin(a) * _k(16.5))]
            paint(board, polyline_mask(w, h, p, _k(1.8)), rgb("#FFF3A0"), 0.95)
        _put(board, index, c, r, size=int(round(_k(20))))
    return board


def _text_block(draw, lang, text, box, size, align):
    """Wrap and draw text into box (x0, y0, x1, y1), shrinking until it fits; centred vertically.
    Stops the tool when the text does not fit even at the smallest size."""
    x0, y0, x1, y1 = box
    while True:
        lines = lettering.wrap(text, lang, size, x1 - x0)
        pitch = lettering.line_pitch(lang, size)
        widest = max((lettering.line_width(line, lang, size, "regular") for line in lines), default=0)
        if pitch * len(lines) <= y1 - y0 and widest <= x1 - x0:
            break
        if size <= 9 * PX:
            raise SystemExit(f"help page: the {lang} text {text!r} does not fit its box even at {size} pixels")
        size -= 1
    top = y0 + (y1 - y0 - pitch * len(lines)) / 2
    x = {"left": x0, "right": x1, "center": (x0 + x1) / 2}[align]
    for i, line in enumerate(lines):
        baseline = top + pitch * i + pitch * 0.76
        lettering.draw_line(draw, x, baseline, line, lang, size, "regular", align)


def _beside(picture_x, picture_w, top, height, rtl):
    """The text box and alignment beside a picture in the band from `top`, on the reading side."""
    gap, edge = 8 * PX, PAGE_W - 12 * PX
    if rtl:
        return (12 * PX, top, picture_x - gap, top + height), "right"
    return (picture_x + picture_w + gap, top, edge, top + height), "left"


def help_page(texts, lang):
    """The page of one language."""
    rtl = lang in lettering.RTL
    sentence_gap = "" if lang in lettering.CHARACTER_BREAKING else " "  # no space after "。"
    out = blank(PAGE_W, PAGE_H)
    card = rrect_mask(PAGE_W, PAGE_H, (0, 0, PAGE_W, PAGE_H), 12 * PX)
    face = vertical_gradient(PAGE_W, PAGE_H, [(0.0, rgb("#3D3589")), (1.0, rgb("#28225E"))])
    paint(out, card, face, 0.96)
    paint(out, ring_mask(PAGE_W, PAGE_H, (0, 0, PAGE_W, PAGE_H), 12 * PX, 1.5 * PX), rgb("#9D92F0"), 0.8)

    title = lettering_picture(texts["title"], lang, TITLE_COLOURS, (PAGE_W - 20 * PX, TITLE_H, 27 * PX))
    paste_over(out, title, (PAGE_W - title.shape[1]) // 2, 3 * PX)

    text_img = Image.new("L", (PAGE_W, PAGE_H), 0)
    draw = ImageDraw.Draw(text_img)
    sketches = (sketch_move(), sketch_five(), sketch_new())
    for top, key, sketch in zip(SECTION_TOPS, SECTIONS, sketches):
        sh, sw = sketch.shape[:2]
        sx = PAGE_W - MARGIN - sw if rtl else MARGIN
        paste_over(out, sketch, sx, top + (SECTION_H - sh) // 2)
        box, align = _beside(sx, sw, top, SECTION_H, rtl)
        text = texts[key] + (sentence_gap + texts["preview"] if key == "new" else "")
        _text_block(draw, lang, text, box, TEXT_SIZE, align)
        sep_y = top + SECTION_H + PX
        paint(out, rrect_mask(PAGE_W, PAGE_H, (20 * PX, sep_y, PAGE_W - 20 * PX, sep_y + PX), PX / 2), rgb("#8C82E0"), 0.35)
    gap = 3 * PX
    jokers_w = 2 * JOKER + gap
    jx = PAGE_W - MARGIN - jokers_w if rtl else MARGIN
    for i, picture in enumerate((rainbow_joker(), wildcard_joker())):
        paste_over(out, picture, jx + i * (JOKER + gap), JOKERS_TOP + (JOKERS_H - JOKER) // 2)
    box, align = _beside(jx, jokers_w, JOKERS_TOP, JOKERS_H, rtl)
    _text_block(draw, lang, texts["jokers"], box, TEXT_SIZE, align)
    end_box = (15 * PX, END_TOP, PAGE_W - 15 * PX, PAGE_H - 6 * PX)
    _text_block(draw, lang, texts["end"], end_box, 13 * PX, "center")

    mask = np.asarray(text_img, np.float32) / 255.0
    paint(out, blur(shift(mask, 0, PX), PX / 2), (0, 0, 0), 0.5)
    paint(out, mask, (1, 1, 1))
    return out
