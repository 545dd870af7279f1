"""The game's icon: a gold star on a rounded night-blue tile, drawn once large and reduced to
the sizes desktops ask for (Resources/icon/<size>.png; the window and the installed hicolor
icons use them)."""

from PIL import Image

from . import shapes
from .raster import blank, blur, darken, grow, lighten, paint, polygon_mask, rgb, rrect_mask, shift, to_image, vertical_gradient

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
DRAWN = 512
NIGHT = rgb("#1B2A6B")
GOLD = rgb("#FFC23D")


def _large():
    s = DRAWN
    out = blank(s, s)
    margin = s * 0.06
    box = (margin, margin, s - margin, s - margin)
    tile = rrect_mask(s, s, box, s * 0.2)
    paint(out, blur(shift(tile, 0, round(s * 0.012)), s * 0.01), (0, 0, 0), 0.35)
    sky = vertical_gradient(s, s, [(0.0, lighten(NIGHT, 0.25)), (1.0, darken(NIGHT, 0.2))], margin, s - margin)
    paint(out, tile, sky)
    star = polygon_mask(s, s, shapes.place(shapes.rounded_star(), s / 2, s * 0.53, s * 0.36))
    paint(out, blur(shift(grow(star, s * 0.012), 0, round(s * 0.02)), s * 0.015), (0, 0, 0), 0.4)
    paint(out, grow(star, s * 0.014), darken(GOLD, 0.55))
    shine = vertical_gradient(s, s, [(0.0, lighten(GOLD, 0.45)), (1.0, darken(GOLD, 0.1))], s * 0.15, s * 0.9)
    paint(out, star, shine)
    return to_image(out)


def icons():
    """{size: PIL image} for every size in SIZES."""
    large = _large()
    return {size: large if size == DRAWN else large.resize((size, size), Image.LANCZOS) for size in SIZES}
