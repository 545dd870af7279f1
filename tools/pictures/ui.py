"""Screen pictures without words: backgrounds, the board grid, dialog panels, buttons, the toast."""

import numpy as np

from . import shapes
from .raster import (
    blank,
    blur,
    darken,
    ellipse_mask,
    lighten,
    paint,
    polygon_mask,
    rgb,
    ring_mask,
    rrect_mask,
    units,
    vertical_gradient,
)

PALETTE = {
    "night_top": "#2A1E6E",
    "night_mid": "#3A3192",
    "night_bottom": "#1F5A9E",
    "game_top": "#211B52",
    "game_bottom": "#152E5C",
    "plate": "#0E0B2A",
    "well": "#4A43A0",
    "panel_face_top": "#3D3589",
    "panel_face_bottom": "#28225E",
    "panel_rim": "#A99CFF",
    "panel_line": "#17123F",
    "gold": "#FFC933",
    "header_top": "#FFF3CF",
    "header_bottom": "#FFD36E",
    "text": "#FFFFFF",
    "text_muted": "#C9C3F5",
}

BUTTON_COLOURS = {
    "green": "#45C657",
    "blue": "#3A86F5",
    "orange": "#FF9426",
    "grey": "#878DA6",
}


# ---------------------------------------------------------------- backgrounds


def _sprinkle(out, rng, count, size_range, alpha_range, colour):
    h, w = out.shape[:2]
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(*size_range)
        a = rng.uniform(*alpha_range)
        m_out = r * 1.2 + 4  # room for the blur around big spots
        box = (int(x - r - m_out), int(y - r - m_out), int(x + r + m_out), int(y + r + m_out))
        x0, y0 = max(box[0], 0), max(box[1], 0)
        x1, y1 = min(box[2], w), min(box[3], h)
        if x0 >= x1 or y0 >= y1:
            continue
        sub = out[y0:y1, x0:x1]
        sh, sw = sub.shape[:2]
        if r > 5:
            m = ellipse_mask(sw, sh, (x - r - x0, y - r - y0, x + r - x0, y + r - y0))
            m = blur(m, r * 0.35)
        else:
            m = polygon_mask(sw, sh, shapes.place(shapes.sparkle(0.32), x - x0, y - y0, r))
        paint(sub, m, colour, a)


def menu_background():
    w, h = units(320), units(640)
    out = blank(w, h)
    stops = [(0.0, rgb(PALETTE["night_top"])), (0.55, rgb(PALETTE["night_mid"])), (1.0, rgb(PALETTE["night_bottom"]))]
    paint(out, np.ones((h, w), np.float32), vertical_gradient(w, h, stops))
    rng = np.random.RandomState(20240611)
    _sprinkle(out, rng, 14, (30, 90), (0.03, 0.06), (1, 1, 1))  # soft bokeh
    _sprinkle(out, rng, 70, (1.5, 4.5), (0.25, 0.6), rgb("#FFF6D0"))  # small glints
    glow = ellipse_mask(w, h, (-w * 0.3, h * 0.78, w * 1.3, h * 1.25))
    paint(out, blur(glow, 60), rgb("#5FB6FF"), 0.25)
    return out


def game_background():
    w, h = units(320), units(640)
    out = blank(w, h)
    stops = [(0.0, rgb(PALETTE["game_top"])), (1.0, rgb(PALETTE["game_bottom"]))]
    paint(out, np.ones((h, w), np.float32), vertical_gradient(w, h, stops))
    # a faint lattice of diamonds, 40 units apart
    step = units(40)
    lattice = np.zeros((h, w), np.float32)
    for row, y in enumerate(range(0, h + step, step)):
        for x in range((row % 2) * step // 2, w + step, step):
            lattice = np.maximum(lattice, _diamond_outline(w, h, x, y, units(9)))
    paint(out, lattice, (1, 1, 1), 0.05)
    rng = np.random.RandomState(31)
    _sprinkle(out, rng, 30, (1.5, 3.5), (0.15, 0.35), rgb("#FFF6D0"))
    return out


def _diamond_outline(w, h, cx, cy, r):
    x0, y0 = int(cx - r - 3), int(cy - r - 3)
    size = int(2 * r + 6)
    out = np.zeros((h, w), np.float32)
    if x0 >= w or y0 >= h or x0 + size <= 0 or y0 + size <= 0:
        return out
    pts = [(size / 2, 3), (size - 3, size / 2), (size / 2, size - 3), (3, size / 2)]
    inner = [(size / 2, 6), (size - 6, size / 2), (size / 2, size - 6), (6, size / 2)]
    m = np.clip(polygon_mask(size, size, pts) - polygon_mask(size, size, inner), 0, 1)
    xs0, ys0 = max(0, -x0), max(0, -y0)
    xs1, ys1 = min(size, w - x0), min(size, h - y0)
    out[y0 + ys0 : y0 + ys1, x0 + xs0 : x0 + xs1] = m[ys0:ys1, xs0:xs1]
    return out


# ---------------------------------------------------------------- board and panels


def board_grid():
    """10 x 10 cells of 32 units: a dark plate with a lighter well per cell."""
    size = units(320)
    cell = units(32)
    out = blank(size, size)
    paint(out, rrect_mask(size, size, (0, 0, size, size), 16), rgb(PALETTE["plate"]), 0.6)
    wells = np.zeros((size, size), np.float32)
    one = rrect_mask(cell, cell, (3, 3, cell - 3, cell - 3), 9)
    for r in range(10):
        for c in range(10):
            wells[r * cell : (r + 1) * cell, c * cell : (c + 1) * cell] = one
    paint(out, wells, vertical_gradient(size, size, [(0.0, lighten(rgb(PALETTE["well"]), 0.1)), (1.0, rgb(PALETTE["well"]))]), 0.42)
    paint(out, ring_mask(size, size, (0, 0, size, size), 16, 2), rgb(PALETTE["panel_rim"]), 0.5)
    return out


HEADER_UNITS = 48  # the panel's light title band, from its top edge


def panel(w_units, h_units, header=True):
    """A dark dialog face under a light title band: white outlined bitmap titles and the black
    system-font titles of Arabic both read on the band; body text sits on the dark face. Without
    the band for the help dialog, whose page brings its own title."""
    w, h = units(w_units), units(h_units)
    out = blank(w, h)
    r = units(14)
    rim = vertical_gradient(w, h, [(0.0, lighten(rgb(PALETTE["panel_rim"]), 0.3)), (1.0, darken(rgb(PALETTE["panel_rim"]), 0.15))])
    paint(out, rrect_mask(w, h, (0, 0, w, h), r), rim)
    paint(out, rrect_mask(w, h, (6, 6, w - 6, h - 6), r - 6), rgb(PALETTE["panel_line"]))
    face = vertical_gradient(w, h, [(0.0, rgb(PALETTE["panel_face_top"])), (1.0, rgb(PALETTE["panel_face_bottom"]))], 8, h - 8)
    inner = rrect_mask(w, h, (8, 8, w - 8, h - 8), r - 8)
    paint(out, inner, face)
    if not header:
        paint(out, ring_mask(w, h, (8, 8, w - 8, h - 8), r - 8, 2), (1, 1, 1), 0.08)
        return out
    band_bottom = units(HEADER_UNITS)
    band = np.zeros((h, w), np.float32)
    band[:band_bottom] = 1.0
    band_colours = vertical_gradient(w, h, [(0.0, rgb(PALETTE["header_top"])), (1.0, rgb(PALETTE["header_bottom"]))], 8, band_bottom)
    paint(out, inner * band, band_colours)
    edge = np.zeros((h, w), np.float32)
    edge[band_bottom - 3 : band_bottom] = 1.0
    paint(out, inner * edge, darken(rgb(PALETTE["header_bottom"]), 0.35))
    shade = np.zeros((h, w), np.float32)
    shade[band_bottom : band_bottom + 10] = np.linspace(0.35, 0.0, 10, dtype=np.float32)[:, None]
    paint(out, inner * shade, (0, 0, 0))
    gloss = np.zeros((h, w), np.float32)
    gloss[8 : 8 + (band_bottom - 8) // 2] = 1.0
    paint(out, inner * gloss, (1, 1, 1), 0.25)
    return out


def toast_background():
    """A light pill: the white outlined bitmap font and Arabic's black system font both read on it."""
    w, h = units(240), units(40)
    out = blank(w, h)
    paint(out, rrect_mask(w, h, (0, 0, w, h), h / 2), rgb("#5A2E00"), 0.9)
    face = vertical_gradient(w, h, [(0.0, rgb(PALETTE["header_top"])), (1.0, rgb(PALETTE["header_bottom"]))], 3, h - 3)
    paint(out, rrect_mask(w, h, (3, 3, w - 3, h - 3), h / 2 - 3), face, 0.94)
    return out


# ---------------------------------------------------------------- buttons


def wide_button(colour_hex, pressed=False, w_units=140, h_units=44):
    w, h = units(w_units), units(h_units)
    base = rgb(colour_hex)
    if pressed:
        base = darken(base, 0.12)
    out = blank(w, h)
    r = units(14)
    lip = 3 if pressed else 8
    drop = 6 if pressed else 0
    paint(out, rrect_mask(w, h, (0, drop, w, h), r), darken(base, 0.55))
    paint(out, rrect_mask(w, h, (2, drop + 2, w - 2, h - 2), r - 2), darken(base, 0.3))
    face_box = (3, drop + 3, w - 3, h - 3 - lip)
    face = vertical_gradient(w, h, [(0.0, lighten(base, 0.3)), (0.6, base), (1.0, darken(base, 0.06))], face_box[1], face_box[3])
    paint(out, rrect_mask(w, h, face_box, r - 3), face)
    gloss_box = (face_box[0] + 10, face_box[1] + 4, face_box[2] - 10, face_box[1] + (face_box[3] - face_box[1]) // 2)
    fade = vertical_gradient(w, h, [(0.0, (1, 1, 1)), (1.0, (0, 0, 0))], gloss_box[1], gloss_box[3])[..., 0]
    paint(out, rrect_mask(w, h, gloss_box, r - 8) * fade, (1, 1, 1), 0.35)
    return out


def round_button(colour_hex, pressed=False, size_units=44):
    """A round button face; returns (picture, centre x, centre y, face radius) for the icon."""
    s = units(size_units)
    base = rgb(colour_hex)
    if pressed:
        base = darken(base, 0.12)
    out = blank(s, s)
    lip = 2 if pressed else 6
    drop = 4 if pressed else 0
    paint(out, ellipse_mask(s, s, (0, drop, s, s)), darken(base, 0.55))
    face_box = (3, drop + 3, s - 3, s - 3 - lip)
    paint(out, ellipse_mask(s, s, (2, drop + 2, s - 2, s - 2)), darken(base, 0.3))
    face = vertical_gradient(s, s, [(0.0, lighten(base, 0.32)), (1.0, darken(base, 0.05))], face_box[1], face_box[3])
    paint(out, ellipse_mask(s, s, face_box), face)
    gloss = ellipse_mask(s, s, (face_box[0] + 10, face_box[1] + 4, face_box[2] - 10, (face_box[1] + face_box[3]) / 2))
    fade = vertical_gradient(s, s, [(0.0, (1, 1, 1)), (1.0, (0, 0, 0))], face_box[1] + 4, (face_box[1] + face_box[3]) / 2)[..., 0]
    paint(out, gloss * fade, (1, 1, 1), 0.35)
    cx, cy = s / 2, (face_box[1] + face_box[3]) / 2
    return out, cx, cy, (face_box[2] - face_box[0]) / 2


def pause_button(pressed=False):
    out, cx, cy, r = round_button("#7A68F0", pressed)
    s = out.shape[0]
    bar_w, bar_h, gap = r * 0.26, r * 0.9, r * 0.2
    bars = np.zeros((s, s), np.float32)
    for x in (cx - gap - bar_w, cx + gap):
        bars = np.maximum(bars, rrect_mask(s, s, (x, cy - bar_h / 2, x + bar_w, cy + bar_h / 2), bar_w / 2))
    paint(out, blur(bars, 1.2), darken(rgb("#7A68F0"), 0.6), 0.6)
    paint(out, bars, (1, 1, 1))
    return out


def buttons():
    """File name (under images/) -> picture for every wide and round button."""
    out = {}
    for name, colour in BUTTON_COLOURS.items():
        out[f"button_{name}.png"] = wide_button(colour)
        out[f"button_{name}_pressed.png"] = wide_button(colour, pressed=True)
    out["button_pause.png"] = pause_button()
    out["button_pause_pressed.png"] = pause_button(pressed=True)
    return out
