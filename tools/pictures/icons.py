"""Small pictures without words: prop buttons (bomb, colour change, refresh), the coin and the
colour picker's pointer."""

import math

import numpy as np

from . import shapes
from .raster import (
    blank,
    blur,
    darken,
    ellipse_mask,
    grow,
    lighten,
    paint,
    polygon_mask,
    polyline_mask,
    rgb,
    ring_mask,
    rrect_mask,
    shift,
    units,
    vertical_gradient,
)
from .tiles import TILES
from .ui import round_button

PROP_BASE = "#FFC23D"
OUTLINE = rgb("#3A2000")


def _outlined(out, mask, fill, edge=OUTLINE, width=3):
    outer = blur(grow(mask, width), 0.7)
    paint(out, blur(shift(outer, 0, 2), 1.5), (0, 0, 0), 0.3)
    paint(out, outer, edge)
    paint(out, mask, fill)


def _bomb(out, cx, cy, r):
    s = out.shape[0]
    br = r * 0.56
    bx, by = cx - r * 0.08, cy + r * 0.12
    body = ellipse_mask(s, s, (bx - br, by - br, bx + br, by + br))
    cap_a = math.radians(-45)
    ux, uy = math.cos(cap_a), math.sin(cap_a)
    px, py = -uy, ux
    cw, ch = br * 0.32, br * 0.3
    base_x, base_y = bx + ux * br * 0.85, by + uy * br * 0.85
    cap = polygon_mask(s, s, [
        (base_x + px * cw, base_y + py * cw), (base_x - px * cw, base_y - py * cw),
        (base_x - px * cw + ux * ch * 1.6, base_y - py * cw + uy * ch * 1.6),
        (base_x + px * cw + ux * ch * 1.6, base_y + py * cw + uy * ch * 1.6)])
    shape = np.maximum(body, cap)
    grad = vertical_gradient(s, s, [(0.0, rgb("#4A4A5E")), (1.0, rgb("#12121C"))], by - br, by + br)
    _outlined(out, shape, grad, rgb("#FFF4D6"), 2)
    hl = ellipse_mask(s, s, (bx - br * 0.6, by - br * 0.7, bx - br * 0.05, by - br * 0.2))
    paint(out, blur(hl, 1.5), (1, 1, 1), 0.55)
    tip_x, tip_y = base_x + ux * ch * 1.6, base_y + uy * ch * 1.6
    fuse = [(tip_x, tip_y), (tip_x + r * 0.12, tip_y - r * 0.14), (tip_x + r * 0.26, tip_y - r * 0.12)]
    paint(out, polyline_mask(s, s, fuse, 3.5), rgb("#8A5A20"))
    sx, sy = fuse[-1]
    spark = polygon_mask(s, s, shapes.place(shapes.star(8, 0.42), sx + 2, sy - 2, r * 0.26))
    paint(out, blur(spark, 2.5), rgb("#FFB000"), 0.9)
    paint(out, spark, rgb("#FFE066"))
    core = ellipse_mask(s, s, (sx - 2, sy - 6, sx + 6, sy + 2))
    paint(out, core, (1, 1, 1))


def _colour_wheel(out, cx, cy, r):
    s = out.shape[0]
    wr = r * 0.62
    whole = ellipse_mask(s, s, (cx - wr, cy - wr, cx + wr, cy + wr))
    _outlined(out, whole, (1, 1, 1), OUTLINE, 2)
    inner = wr - 4
    n = len(TILES)
    for i, (_, hex_colour) in enumerate(TILES):
        a0 = math.radians(-90 + 360 * i / n)
        a1 = math.radians(-90 + 360 * (i + 1) / n)
        pts = [(cx, cy)] + [(cx + inner * math.cos(a0 + (a1 - a0) * k / 16), cy + inner * math.sin(a0 + (a1 - a0) * k / 16)) for k in range(17)]
        paint(out, polygon_mask(s, s, pts), rgb(hex_colour))
    paint(out, ellipse_mask(s, s, (cx - wr * 0.3, cy - wr * 0.3, cx + wr * 0.3, cy + wr * 0.3)), (1, 1, 1))
    gloss = ellipse_mask(s, s, (cx - wr * 0.7, cy - wr * 0.85, cx + wr * 0.7, cy - wr * 0.1))
    paint(out, gloss * whole, (1, 1, 1), 0.25)


def _refresh(out, cx, cy, r):
    s = out.shape[0]
    ar = r * 0.5
    mask = np.zeros((s, s), np.float32)
    for start in (200.0, 20.0):
        pts = [(cx + ar * math.cos(math.radians(start + k * 5)), cy + ar * math.sin(math.radians(start + k * 5))) for k in range(28)]
        mask = np.maximum(mask, polyline_mask(s, s, pts, r * 0.2, round_caps=False))
        end = math.radians(start + 27 * 5)
        ex, ey = cx + ar * math.cos(end), cy + ar * math.sin(end)
        tx, ty = -math.sin(end), math.cos(end)  # direction of travel
        nx, ny = math.cos(end), math.sin(end)
        head = r * 0.24
        mask = np.maximum(mask, polygon_mask(s, s, [
            (ex + nx * head, ey + ny * head), (ex - nx * head, ey - ny * head),
            (ex + tx * head * 1.25, ey + ty * head * 1.25)]))
    _outlined(out, mask, vertical_gradient(s, s, [(0.0, rgb("#FFFFFF")), (1.0, rgb("#CDEBFF"))], cy - ar, cy + ar), rgb("#0E4A8A"), 2)


def prop_button(kind, pressed=False):
    out, cx, cy, r = round_button(PROP_BASE, pressed, 48)
    {"bomb": _bomb, "colour": _colour_wheel, "refresh": _refresh}[kind](out, cx, cy, r)
    return out


def coin():
    s = units(24)
    out = blank(s, s)
    c = s / 2
    paint(out, ellipse_mask(s, s, (1, 2, s - 1, s)), rgb("#9A5A00"))
    paint(out, ellipse_mask(s, s, (1, 1, s - 1, s - 2)), vertical_gradient(s, s, [(0.0, rgb("#FFE680")), (1.0, rgb("#F0A000"))], 1, s - 2))
    inner = ellipse_mask(s, s, (7, 6, s - 7, s - 8))
    paint(out, inner, vertical_gradient(s, s, [(0.0, rgb("#F2A900")), (1.0, rgb("#FFD54A"))], 6, s - 8))
    star = polygon_mask(s, s, shapes.place(shapes.rounded_star(), c, c - 1.5, s * 0.26))
    paint(out, shift(star, 0, 1), rgb("#A86400"), 0.8)
    paint(out, star, rgb("#FFF3B0"))
    gloss = ellipse_mask(s, s, (8, 3, s - 14, 14))
    paint(out, blur(gloss, 1.5), (1, 1, 1), 0.45)
    return out


def pointer():
    """The colour picker's arrow, pointing down at the chosen tile; 24 x 18 units."""
    w, h = units(24), units(18)
    out = blank(w, h)
    tri = polygon_mask(w, h, [(8, 6), (w - 8, 6), (w / 2, h - 6)])
    tri = blur(grow(tri, 2), 0.8)
    outer = grow(tri, 3)
    paint(out, blur(shift(outer, 0, 2), 1.5), (0, 0, 0), 0.35)
    paint(out, outer, darken(rgb("#5A2E00"), 0.1))
    paint(out, tri, vertical_gradient(w, h, [(0.0, (1, 1, 1)), (1.0, lighten(rgb("#FFC933"), 0.2))], 6, h - 6))
    return out


def record_badge():
    """The new-record badge: a gold rosette with a star on two red ribbon tails; 48 x 52 units."""
    w, h = units(48), units(52)
    out = blank(w, h)
    cx, cy, r = w / 2, h * 0.42, w * 0.4
    for side in (-1, 1):
        x0 = cx + side * r * 0.2
        x1 = cx + side * r * 0.95
        tail = polygon_mask(w, h, [(x0, cy), (x1, cy + r * 0.3), (x1 + side * r * 0.05, h - 4),
                                   (cx + side * r * 0.62, h - r * 0.3), (cx + side * r * 0.3, h - 6)])
        _outlined(out, tail, vertical_gradient(w, h, [(0.0, rgb("#FF5A4A")), (1.0, rgb("#B0161E"))], cy, h), rgb("#4A0808"), 2)
    points = 16
    rosette = []
    for i in range(points * 2):
        a = math.pi * i / points
        rr = r if i % 2 == 0 else r * 0.84
        rosette.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    _outlined(out, polygon_mask(w, h, rosette), vertical_gradient(w, h, [(0.0, rgb("#FFE680")), (1.0, rgb("#F09000"))], cy - r, cy + r))
    inner = ellipse_mask(w, h, (cx - r * 0.66, cy - r * 0.66, cx + r * 0.66, cy + r * 0.66))
    paint(out, inner, vertical_gradient(w, h, [(0.0, rgb("#F2A000")), (1.0, rgb("#FFD54A"))], cy - r * 0.66, cy + r * 0.66))
    star = polygon_mask(w, h, shapes.place(shapes.rounded_star(), cx, cy - 1.5, r * 0.5))
    paint(out, shift(star, 0, 2), rgb("#A05A00"), 0.8)
    paint(out, star, rgb("#FFF6C0"))
    gloss = ellipse_mask(w, h, (cx - r * 0.55, cy - r * 0.85, cx + r * 0.2, cy - r * 0.2))
    paint(out, blur(gloss, 2), (1, 1, 1), 0.4)
    return out


def saved_game_mark():
    """The menu's mark of a saved game waiting: a green disc with a white play arrow; 20 x 20
    units."""
    s = units(20)
    out = blank(s, s)
    disc = ellipse_mask(s, s, (4, 4, s - 4, s - 4))
    _outlined(out, disc, vertical_gradient(s, s, [(0.0, rgb("#8CF06A")), (1.0, rgb("#1E9A3A"))], 4, s - 4), rgb("#0B3A14"), 2)
    c = s / 2
    arrow = polygon_mask(s, s, [(c - s * 0.12, c - s * 0.2), (c + s * 0.2, c), (c - s * 0.12, c + s * 0.2)])
    paint(out, arrow, rgb("#FFFFFF"))
    gloss = ellipse_mask(s, s, (9, 6, s - 14, s / 2 - 2))
    paint(out, blur(gloss, 1.5), (1, 1, 1), 0.35)
    return out


def drop_cell():
    """A cell a dragged piece would take: a bright rounded outline over one 32-unit grid cell."""
    s = units(32)
    out = blank(s, s)
    edge = ring_mask(s, s, (3, 3, s - 3, s - 3), 10, 4)
    paint(out, blur(grow(edge, 2), 1.5), rgb("#FFF3A0"), 0.55)
    paint(out, edge, rgb("#FFFFFF"))
    return out


def drop_line():
    """A cell of a row or column the drop would complete: a soft golden glow over the cell."""
    s = units(32)
    out = blank(s, s)
    paint(out, blur(rrect_mask(s, s, (4, 4, s - 4, s - 4), 10), 3.0), rgb("#FFD54A"), 0.6)
    return out


def tray_slot():
    """The plate of one tray slot: a rounded dark-violet card with a light rim, 76 x 68 units."""
    w, h = units(76), units(68)
    out = blank(w, h)
    card = rrect_mask(w, h, (2, 2, w - 2, h - 2), 18)
    paint(out, card, vertical_gradient(w, h, [(0.0, rgb("#3A3384")), (1.0, rgb("#221D58"))]), 0.8)
    paint(out, ring_mask(w, h, (2, 2, w - 2, h - 2), 18, 3), rgb("#8C82E0"), 0.7)
    return out


def icons():
    """File name (under images/) -> picture."""
    out = {}
    for kind, name in (("bomb", "bomb"), ("colour", "color"), ("refresh", "refresh")):
        out[f"prop_{name}.png"] = prop_button(kind)
        out[f"prop_{name}_pressed.png"] = prop_button(kind, pressed=True)
    out["coin.png"] = coin()
    out["pointer.png"] = pointer()
    out["new_record.png"] = record_badge()
    out["saved_game.png"] = saved_game_mark()
    out["drop_cell.png"] = drop_cell()
    out["drop_line.png"] = drop_line()
    out["tray_slot.png"] = tray_slot()
    return out
