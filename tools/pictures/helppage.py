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

PAGE_W, PAGE_H = 560, 720  # 280 x 360 units
CELL = 34  # pixels per cell of a sketch board
BALL = 30
SECTION_TOPS = (86, 238, 390)
SECTION_H = 150
JOKERS_TOP, JOKERS_H = 544, 86
SKETCH_W = 5 * CELL + 12
TEXT_W = PAGE_W - 24 - SKETCH_W - 22 - 20
TITLE_COLOURS = ("#FFF8B8", "#FFB619", "#5A2E00")
SECTIONS = ("move", "five", "new")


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


def _board(cols, rows):
    w, h = cols * CELL + 12, rows * CELL + 12
    out = blank(w, h)
    paint(out, rrect_mask(w, h, (0, 0, w, h), 12), rgb("#120F33"), 0.75)
    for c in range(cols):
        for r in range(rows):
            x, y = 6 + c * CELL, 6 + r * CELL
            paint(out, rrect_mask(w, h, (x + 1, y + 1, x + CELL - 1, y + CELL - 1), 6), rgb("#3E3888"), 0.7)
    return out


def _centre(c, r):
    return 6 + c * CELL + CELL / 2, 6 + r * CELL + CELL / 2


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
    dots = _dotted(points, 9.0)
    for x, y in dots[1:-2]:
        paint(board, ellipse_mask(w, h, (x - 2.6, y - 2.6, x + 2.6, y + 2.6)), (1, 1, 1), 0.9)
    tx, ty = points[-1]
    paint(board, ring_mask(w, h, (tx - 15, ty - 15, tx + 15, ty + 15), 8, 2.2), (1, 1, 1), 0.9)
    _put(board, 1, 4, 0, alpha=0.4)
    ax, ay = tx - 17, ty
    paint(board, polygon_mask(w, h, [(ax + 2, ay), (ax - 7, ay - 6), (ax - 7, ay + 6)]), (1, 1, 1))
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
    glow = rrect_mask(w, h, (x0 - 17, y - 17, x1 + 17, y + 17), 14)
    paint(board, blur(glow, 4.0), rgb("#FFF3A0"), 0.55)
    for c in range(5):
        x, yc = _centre(c, 1)
        s = BALL - 2 * abs(c - 2)
        paste_over(board, _ball(0, s, 1.0 - 0.12 * abs(c - 2)), int(x - s / 2), int(yc - s / 2))
    paint(board, polyline_mask(w, h, [(x0 - 8, y), (x1 + 8, y)], 3.0), (1, 1, 1), 0.85)
    for x, yy, r in ((x0 + 10, y - 20, 8), (x1 - 14, y + 19, 9), (x1 + 10, y - 15, 6), ((x0 + x1) / 2, y - 22, 6)):
        _glint(board, x, yy, r)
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
            p = [(x + np.cos(a) * 13, y + np.sin(a) * 13), (x + np.cos(a) * 16.5, y + np.sin(a) * 16.5)]
            paint(board, polyline_mask(w, h, p, 1.8), rgb("#FFF3A0"), 0.95)
        _put(board, index, c, r, size=20)
    return board


def _text_block(page_mask, draw, lang, text, box, size, align):
    """Wrap and draw text into box (x0, y0, x1, y1), shrinking until it fits; centred vertically."""
    x0, y0, x1, y1 = box
    while True:
        lines = lettering.wrap(text, lang, size, x1 - x0)
        pitch = lettering.line_pitch(lang, size)
        if pitch * len(lines) <= y1 - y0 or size <= 18:
            break
        size -= 1
    top = y0 + (y1 - y0 - pitch * len(lines)) / 2
    x = {"left": x0, "right": x1, "center": (x0 + x1) / 2}[align]
    for i, line in enumerate(lines):
        baseline = top + pitch * i + pitch * 0.76
        lettering.draw_line(draw, x, baseline, line, lang, size, "regular", align)


def help_page(texts, lang):
    rtl = lang in lettering.RTL
    out = blank(PAGE_W, PAGE_H)
    card = rrect_mask(PAGE_W, PAGE_H, (0, 0, PAGE_W, PAGE_H), 24)
    face = vertical_gradient(PAGE_W, PAGE_H, [(0.0, rgb("#3D3589")), (1.0, rgb("#28225E"))])
    paint(out, card, face, 0.96)
    paint(out, ring_mask(PAGE_W, PAGE_H, (0, 0, PAGE_W, PAGE_H), 24, 3), rgb("#9D92F0"), 0.8)

    title = lettering_picture(texts["title"], lang, TITLE_COLOURS, (PAGE_W - 40, 84, 54))
    paste_over(out, title, (PAGE_W - title.shape[1]) // 2, 6)

    text_img = Image.new("L", (PAGE_W, PAGE_H), 0)
    draw = ImageDraw.Draw(text_img)
    sketches = (sketch_move(), sketch_five(), sketch_new())
    for top, key, sketch in zip(SECTION_TOPS, SECTIONS, sketches):
        sh, sw = sketch.shape[:2]
        sx = PAGE_W - 20 - sw if rtl else 20
        paste_over(out, sketch, sx, top + (SECTION_H - sh) // 2)
        if rtl:
            box, align = (24, top, sx - 18, top + SECTION_H), "right"
        else:
            box, align = (sx + sw + 18, top, PAGE_W - 24, top + SECTION_H), "left"
        text = texts[key] + (" " + texts["preview"] if key == "new" else "")
        _text_block(text_img, draw, lang, text, box, 27, align)
        sep_y = top + SECTION_H + 4
        paint(out, rrect_mask(PAGE_W, PAGE_H, (40, sep_y, PAGE_W - 40, sep_y + 2), 1), rgb("#8C82E0"), 0.35)
    jokers_w = 2 * BALL + 2 * 12
    jx = PAGE_W - 20 - jokers_w if rtl else 20
    for i, picture in enumerate((rainbow_joker(), wildcard_joker())):
        img = to_image(picture).convert("RGBa").resize((BALL + 8, BALL + 8), Image.LANCZOS).convert("RGBA")
        paste_over(out, from_image(img), jx + 4 + i * (BALL + 12), JOKERS_TOP + (JOKERS_H - BALL - 8) // 2)
    if rtl:
        box, align = (24, JOKERS_TOP, jx - 14, JOKERS_TOP + JOKERS_H), "right"
    else:
        box, align = (jx + jokers_w + 14, JOKERS_TOP, PAGE_W - 24, JOKERS_TOP + JOKERS_H), "left"
    _text_block(text_img, draw, lang, texts["jokers"], box, 24, align)
    _text_block(text_img, draw, lang, texts["end"], (30, 634, PAGE_W - 30, PAGE_H - 12), 26, "center")

    mask = np.asarray(text_img, np.float32) / 255.0
    paint(out, blur(shift(mask, 0, 2), 1.0), (0, 0, 0), 0.5)
    paint(out, mask, (1, 1, 1))
    return out
