"""Pixel helpers shared by every picture maker.

Pictures are built as float32 numpy arrays of shape (h, w, 4), straight (not premultiplied) alpha,
every channel in 0..1. Shapes are drawn as coverage masks: rasterised at SUPERSAMPLE times the
final size with PIL and box-reduced, which gives clean anti-aliased edges that are the same on
every run.
"""

import colorsys
import io
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, features

from .pngcodec import fast_decoding

SUPERSAMPLE = 4
CONTENT_SCALE = 2  # pixels per design unit


def units(value):
    """Design units to pixels."""
    return int(round(value * CONTENT_SCALE))


# ---------------------------------------------------------------- colours


def rgb(hex_colour):
    """'#rrggbb' to a float triple."""
    h = hex_colour.lstrip("#")
    return tuple(int(h[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, (1.0, 1.0, 1.0), t)


def darken(c, t):
    return mix(c, (0.0, 0.0, 0.0), t)


def hsv(h, s, v):
    return colorsys.hsv_to_rgb(h % 1.0, s, v)


def luminance(arr_rgb):
    """Rec. 601 luma of an (..., 3) array, the weights greyscale conversion uses."""
    return arr_rgb[..., 0] * 0.299 + arr_rgb[..., 1] * 0.587 + arr_rgb[..., 2] * 0.114


# ---------------------------------------------------------------- canvases


def blank(w, h):
    return np.zeros((h, w, 4), np.float32)


def paint(dst, mask, colour, alpha=1.0):
    """Composite `colour` (a triple or an (h, w, 3) array) over dst through `mask` (h, w)."""
    sa = np.clip(mask * alpha, 0.0, 1.0)[..., None]
    src = np.broadcast_to(np.asarray(colour, np.float32), dst[..., :3].shape)
    da = dst[..., 3:4]
    out_a = sa + da * (1.0 - sa)
    safe = np.where(out_a > 1e-6, out_a, 1.0)
    dst[..., :3] = (src * sa + dst[..., :3] * da * (1.0 - sa)) / safe
    dst[..., 3:4] = out_a
    return dst


def paste_over(dst, src, x, y):
    """Composite the RGBA array src over dst with its top-left corner at (x, y)."""
    h, w = src.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, dst.shape[1]), min(y + h, dst.shape[0])
    if x0 >= x1 or y0 >= y1:
        return dst
    part = src[y0 - y : y1 - y, x0 - x : x1 - x]
    paint(dst[y0:y1, x0:x1], part[..., 3], part[..., :3])
    return dst


def to_image(arr):
    data = np.clip(np.round(arr * 255.0), 0, 255).astype(np.uint8)
    return Image.fromarray(data, "RGBA")


def from_image(img):
    return np.asarray(img.convert("RGBA"), np.float32) / 255.0


# ---------------------------------------------------------------- masks


def _reduce(img):
    return np.asarray(img.reduce(SUPERSAMPLE), np.float32) / 255.0


def _canvas(w, h):
    img = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    return img, ImageDraw.Draw(img)


def _s(points):
    return [(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points]


def rrect_mask(w, h, box, radius):
    img, d = _canvas(w, h)
    x0, y0, x1, y1 = (v * SUPERSAMPLE for v in box)
    d.rounded_rectangle((x0, y0, x1 - 1, y1 - 1), radius=radius * SUPERSAMPLE, fill=255)
    return _reduce(img)


def ellipse_mask(w, h, box):
    img, d = _canvas(w, h)
    x0, y0, x1, y1 = (v * SUPERSAMPLE for v in box)
    d.ellipse((x0, y0, x1 - 1, y1 - 1), fill=255)
    return _reduce(img)


def polygon_mask(w, h, points):
    img, d = _canvas(w, h)
    d.polygon(_s(points), fill=255)
    return _reduce(img)


def polyline_mask(w, h, points, width, round_caps=True):
    img, d = _canvas(w, h)
    pts = _s(points)
    d.line(pts, fill=255, width=int(round(width * SUPERSAMPLE)), joint="curve")
    if round_caps:
        r = width * SUPERSAMPLE / 2.0
        for x, y in (pts[0], pts[-1]):
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    return _reduce(img)


def shape_mask(w, h, draw):
    """A mask drawn by draw(ImageDraw, scale) in supersampled coordinates (multiply by scale)."""
    img, d = _canvas(w, h)
    draw(d, SUPERSAMPLE)
    return _reduce(img)


def ring_mask(w, h, box, radius, thickness):
    outer = rrect_mask(w, h, box, radius)
    x0, y0, x1, y1 = box
    t = thickness
    inner = rrect_mask(w, h, (x0 + t, y0 + t, x1 - t, y1 - t), max(radius - t, 0))
    return np.clip(outer - inner, 0.0, 1.0)


def grow(mask, pixels):
    """Dilate a mask by about `pixels` (a blurred threshold: round joins, soft edge)."""
    img = Image.fromarray(np.clip(mask * 255, 0, 255).astype(np.uint8), "L")
    size = int(pixels) * 2 + 1
    img = img.filter(ImageFilter.MaxFilter(size if size >= 3 else 3))
    return np.asarray(img, np.float32) / 255.0


def blur(mask, radius):
    img = Image.fromarray(np.clip(mask * 255, 0, 255).astype(np.uint8), "L")
    return np.asarray(img.filter(ImageFilter.GaussianBlur(radius)), np.float32) / 255.0


def shift(mask, dx, dy):
    out = np.zeros_like(mask)
    h, w = mask.shape
    xs0, xs1 = max(0, -dx), min(w, w - dx)
    ys0, ys1 = max(0, -dy), min(h, h - dy)
    out[ys0 + dy : ys1 + dy, xs0 + dx : xs1 + dx] = mask[ys0:ys1, xs0:xs1]
    return out


# ---------------------------------------------------------------- gradients


def vertical_gradient(w, h, stops, y0=0, y1=None):
    """An (h, w, 3) array running through `stops` [(t, colour)] from row y0 to row y1."""
    y1 = h if y1 is None else y1
    t = (np.arange(h, dtype=np.float32) + 0.5 - y0) / max(y1 - y0, 1)
    col = _ramp(np.clip(t, 0.0, 1.0), stops)
    return np.broadcast_to(col[:, None, :], (h, w, 3)).copy()


def angle_gradient(w, h, stops, degrees):
    """Stops along a direction (0 = left to right, 90 = top to bottom) across the whole picture."""
    a = math.radians(degrees)
    dx, dy = math.cos(a), math.sin(a)
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    proj = (xs + 0.5) * dx + (ys + 0.5) * dy
    t = (proj - proj.min()) / max(proj.max() - proj.min(), 1e-6)
    return _ramp(t, stops)


def radial_field(w, h, cx, cy, radius):
    """Distance from (cx, cy) divided by radius, per pixel."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    return np.hypot(xs + 0.5 - cx, ys + 0.5 - cy) / radius


def _ramp(t, stops):
    ts = np.array([s[0] for s in stops], np.float32)
    cols = np.array([s[1] for s in stops], np.float32)
    out = np.empty(t.shape + (3,), np.float32)
    for c in range(3):
        out[..., c] = np.interp(t, ts, cols[:, c])
    return out


# ---------------------------------------------------------------- saving


def save_png(arr_or_img, path, palette=False, colours=256):
    """Write a PNG with no metadata, laid out for fast decoding (pngcodec.py); `palette`
    quantises to an indexed picture (smaller)."""
    img = arr_or_img if isinstance(arr_or_img, Image.Image) else to_image(arr_or_img)
    if palette:
        img = quantize(img, colours)
    elif img.mode == "RGBA" and img.getextrema()[3] == (255, 255):
        img = img.convert("RGB")
    path.parent.mkdir(parents=True, exist_ok=True)
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    data = fast_decoding(buf.getvalue())
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)
    return len(data)


def quantize(img, colours=256):
    """An indexed copy through libimagequant (Debian's PIL has it), which keeps gradients and
    soft alpha; without it the picture stays in full colour, since PIL's own quantisers band."""
    if not features.check_feature("libimagequant"):
        _warn_once("libimagequant is missing from PIL: writing full-colour PNGs (bigger)")
        return img
    return img.convert("RGBA").quantize(colours, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)


_warned = set()


def _warn_once(message):
    if message not in _warned:
        _warned.add(message)
        print(message)
