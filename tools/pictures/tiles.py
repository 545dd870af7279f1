"""The board tile: one glossy rounded tile per colour, used as the classic star, the lines ball
and the block square. Every colour carries its own symbol so the colours can be told apart
without colour vision."""

import numpy as np

from . import shapes
from .raster import (
    angle_gradient,
    blur,
    darken,
    grow,
    lighten,
    paint,
    polygon_mask,
    polyline_mask,
    rgb,
    ring_mask,
    rrect_mask,
    ellipse_mask,
    shift,
    vertical_gradient,
    blank,
)

TILE_PX = 64  # one 32-unit board cell
RADIUS = 13

# index -> (symbol, base colour); the index is the frame name "syms/<index>.png". The colours
# follow the classic burst's tints by index: red, yellow, green, cyan (the blue drop), purple.
TILES = [
    ("heart", "#EE4035"),
    ("star", "#FFC21A"),
    ("leaf", "#3FC94F"),
    ("drop", "#2668D8"),
    ("diamond", "#B45CF0"),
]

FACE_BOX = (1, 1, TILE_PX - 1, TILE_PX - 4)
TILE_BOX = (1, 1, TILE_PX - 1, TILE_PX - 1)


# the leaf is drawn diagonally, so its unit outline is smaller than the others'
SYMBOL_SCALE = {"star": 20.0, "heart": 20.0, "drop": 20.0, "leaf": 25.0, "diamond": 19.5}


def symbol_mask(symbol, size=TILE_PX):
    cx, cy = size / 2, size / 2 - 1.5
    pts = shapes.place(shapes.SYMBOLS[symbol](), cx, cy, SYMBOL_SCALE[symbol])
    return polygon_mask(size, size, pts)


def _tile_body(out, face_colours, lip_colour):
    s = TILE_PX
    paint(out, rrect_mask(s, s, TILE_BOX, RADIUS), lip_colour)
    face = rrect_mask(s, s, FACE_BOX, RADIUS)
    paint(out, face, face_colours)
    gloss = ellipse_mask(s, s, (7, 3, s - 7, 30))
    fade = vertical_gradient(s, s, [(0.0, (1, 1, 1)), (1.0, (0, 0, 0))], 3, 30)[..., 0]
    paint(out, gloss * face * fade, (1, 1, 1), 0.42)
    return face


def _symbol(out, mask, fill_top, fill_bottom, edge, shadow_alpha=0.35):
    s = TILE_PX
    edge_mask = grow(mask, 2)
    paint(out, blur(shift(edge_mask, 0, 2), 1.2), (0, 0, 0), shadow_alpha)
    paint(out, edge_mask, edge)
    paint(out, mask, vertical_gradient(s, s, [(0.0, fill_top), (1.0, fill_bottom)], 12, 52))


def _details(out, symbol, colour):
    s = TILE_PX
    cx, cy, scale = s / 2, s / 2 - 1.5, SYMBOL_SCALE[symbol]
    if symbol == "leaf":
        vein = shapes.place(shapes.leaf_vein(), cx, cy, scale)
        paint(out, polyline_mask(s, s, vein, 2.0), colour, 0.85)
    elif symbol == "diamond":
        for line in shapes.diamond_facets():
            paint(out, polyline_mask(s, s, shapes.place(line, cx, cy, scale), 1.3), colour, 0.7)


def tile(index, selected=False):
    symbol, hex_colour = TILES[index]
    base = rgb(hex_colour)
    if selected:
        base = lighten(base, 0.14)
    s = TILE_PX
    out = blank(s, s)
    face_colours = vertical_gradient(s, s, [(0.0, lighten(base, 0.38)), (0.55, base), (1.0, darken(base, 0.08))], 1, 60)
    _tile_body(out, face_colours, darken(base, 0.38))
    mask = symbol_mask(symbol)
    edge = darken(base, 0.5)
    _symbol(out, mask, (1, 1, 1), lighten(base, 0.7), edge)
    _details(out, symbol, darken(base, 0.25))
    if selected:
        paint(out, ring_mask(s, s, TILE_BOX, RADIUS, 3.5), (1, 1, 1))
        paint(out, blur(ring_mask(s, s, (4, 4, s - 4, s - 4), RADIUS - 3, 2), 2.0), (1, 1, 1), 0.6)
    return out


def rainbow_joker():
    s = TILE_PX
    out = blank(s, s)
    hues = ["#FF4D4D", "#FF9F1C", "#FFE14D", "#4CD964", "#33A8FF", "#A65CFF"]
    stops = [(i / (len(hues) - 1), lighten(rgb(h), 0.1)) for i, h in enumerate(hues)]
    face_colours = angle_gradient(s, s, stops, 60.0)
    lip = face_colours * 0.62
    _tile_body(out, face_colours, lip)
    cx, cy = s / 2, s / 2 - 1.5
    big = polygon_mask(s, s, shapes.place(shapes.sparkle(0.24), cx, cy, 21.0))
    small_a = polygon_mask(s, s, shapes.place(shapes.sparkle(0.3), 47, 15, 7.0))
    small_b = polygon_mask(s, s, shapes.place(shapes.sparkle(0.3), 16, 46, 5.5))
    mask = np.maximum(big, np.maximum(small_a, small_b))
    _symbol(out, mask, (1, 1, 1), (1.0, 0.95, 0.85), rgb("#4A2473"))
    return out


def wildcard_joker():
    s = TILE_PX
    out = blank(s, s)
    face_colours = vertical_gradient(s, s, [(0.0, rgb("#55497F")), (1.0, rgb("#1B1630"))], 1, 60)
    _tile_body(out, face_colours, rgb("#0E0B1A"))
    paint(out, ring_mask(s, s, TILE_BOX, RADIUS, 2.5), rgb("#FFD54A"))
    cx, cy = s / 2, s / 2 - 1.0
    mask = polygon_mask(s, s, shapes.place(shapes.star(8, 0.5, -90.0), cx, cy, 20.0))
    _symbol(out, mask, rgb("#FFF6B8"), rgb("#FFAE00"), rgb("#6B3C00"), 0.5)
    for x, y, r in ((12, 13, 4.0), (51, 49, 3.2), (50, 12, 2.6)):
        glint = polygon_mask(s, s, shapes.place(shapes.sparkle(0.3), x, y, r))
        paint(out, glint, rgb("#FFF2A0"))
    return out


def all_tiles():
    """Frame name -> picture for every tile frame of syms.plist."""
    frames = {}
    for i in range(len(TILES)):
        frames[f"syms/{i}.png"] = tile(i)
        frames[f"syms/{i}s.png"] = tile(i, selected=True)
    frames["syms/11.png"] = rainbow_joker()
    frames["syms/12.png"] = wildcard_joker()
    return frames
