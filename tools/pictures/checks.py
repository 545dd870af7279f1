"""Checks and overviews: the tiles in greyscale (they must stay tellable apart without colour) and
contact sheets that show what a language's players see."""

import itertools
import plistlib

import numpy as np
from PIL import Image, ImageDraw

from . import lettering
from .raster import blank, from_image, luminance, paint, paste_over, rgb, rrect_mask, save_png, to_image, vertical_gradient
from .banners import BANNERS
from .tiles import TILES, symbol_mask, tile

# every pair of tiles must differ by at least this much, or the check fails
MIN_GREY_DIFFERENCE = 0.06  # mean absolute grey difference over the tile, 0..1
MAX_SYMBOL_OVERLAP = 0.75  # intersection over union of two symbols' masks


def grey_of(arr):
    """Greyscale of a picture over black, as a greyscale photo or a colour-blind eye sees it."""
    return luminance(arr[..., :3]) * arr[..., 3]


def tile_report():
    """Per-tile mean grey and every pair's grey difference and symbol overlap."""
    greys = [grey_of(tile(i)) for i in range(len(TILES))]
    masks = [symbol_mask(sym) > 0.5 for sym, _ in TILES]
    means = [float(g.mean()) for g in greys]
    pairs = []
    for a, b in itertools.combinations(range(len(TILES)), 2):
        diff = float(np.abs(greys[a] - greys[b]).mean())
        overlap = float((masks[a] & masks[b]).sum() / (masks[a] | masks[b]).sum())
        pairs.append((a, b, diff, overlap))
    return means, pairs


def check_tiles(out_path):
    """Draw docs/images/tiles-grey.png and return the failures (an empty list when all is well)."""
    means, pairs = tile_report()
    failures = []
    for a, b, diff, overlap in pairs:
        if diff < MIN_GREY_DIFFERENCE or overlap > MAX_SYMBOL_OVERLAP:
            failures.append(f"tiles {a} ({TILES[a][0]}) and {b} ({TILES[b][0]}): grey difference {diff:.3f} (need >= {MIN_GREY_DIFFERENCE}), symbol overlap {overlap:.2f} (need <= {MAX_SYMBOL_OVERLAP})")
    _draw_grey_sheet(out_path, means, pairs)
    return failures


def _draw_grey_sheet(path, means, pairs):
    n = len(TILES)
    cell = 96
    w, h = n * cell + 24, 3 * cell + 150
    out = blank(w, h)
    paint(out, np.ones((h, w), np.float32), rgb("#808080"))
    img_text = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(img_text)
    for i in range(n):
        x = 12 + i * cell + (cell - 64) // 2
        colour_tile = tile(i)
        paste_over(out, colour_tile, x, 12)
        grey = grey_of(colour_tile)
        grey_rgba = np.dstack([grey, grey, grey, colour_tile[..., 3]]).astype(np.float32)
        grey_rgba[..., :3] = np.where(colour_tile[..., 3:4] > 0, grey_rgba[..., :3] / np.maximum(colour_tile[..., 3:4], 1e-6), 0)
        paste_over(out, grey_rgba, x, 12 + cell)
        m = symbol_mask(TILES[i][0])
        mask_pic = blank(64, 64)
        paint(mask_pic, rrect_mask(64, 64, (0, 0, 64, 64), 8), (0, 0, 0))
        paint(mask_pic, m, (1, 1, 1))
        paste_over(out, mask_pic, x, 12 + 2 * cell)
        label = f"{TILES[i][0]}  {means[i]:.2f}"
        lettering.draw_line(draw, 12 + i * cell + cell / 2, 12 + 3 * cell - 10, label, "en", 13, "regular", "center")
    lines = ["colour / greyscale / symbol mask; number: mean grey of the tile"]
    worst_diff = min(pairs, key=lambda p: p[2])
    worst_overlap = max(pairs, key=lambda p: p[3])
    lines.append(f"closest greys: {TILES[worst_diff[0]][0]}-{TILES[worst_diff[1]][0]} differ by {worst_diff[2]:.3f} (limit {MIN_GREY_DIFFERENCE})")
    lines.append(f"most alike symbols: {TILES[worst_overlap[0]][0]}-{TILES[worst_overlap[1]][0]} overlap {worst_overlap[3]:.2f} (limit {MAX_SYMBOL_OVERLAP})")
    for k, line in enumerate(lines):
        lettering.draw_line(draw, 12, 3 * cell + 40 + k * 26, line, "en", 15, "regular", "left")
    text = np.asarray(img_text, np.float32) / 255.0
    paint(out, text, (0, 0, 0))
    save_png(out, path, palette=True)


# ---------------------------------------------------------------- contact sheets


def load_sheet(plist_path):
    """(frame name -> RGBA array) of a written sheet, read back through its property list."""
    data = plistlib.loads(plist_path.read_bytes())
    picture = from_image(Image.open(plist_path.parent / data["texture"]))
    frames = {}
    for name, r in data["frames"].items():
        frames[name] = picture[r["y"] : r["y"] + r["h"], r["x"] : r["x"] + r["w"]].copy()
    return frames, data.get("includes", [])


def _resized(arr, width, height):
    img = to_image(arr).convert("RGBa")
    return from_image(img.resize((width, height), Image.LANCZOS).convert("RGBA"))


def _half(arr):
    return _resized(arr, max(1, arr.shape[1] // 2), max(1, arr.shape[0] // 2))


def _to_width(arr, width):
    return _resized(arr, width, max(1, round(arr.shape[0] * width / arr.shape[1])))


def _picture(path):
    return from_image(Image.open(path))


def contact_sheet(resources, lang, out_path):
    """Tiles, toast, the six banners, the help page and the screen pictures of one language,
    read back from the written files (the property lists are parsed, so a broken one fails here)."""
    root_frames, includes = load_sheet(resources / "syms.plist")
    folder = resources / "share" / f"Localized_{lang}"
    word_frames = {}
    for inc in includes:
        word_frames.update(load_sheet(folder / inc)[0])
    for name, frame in load_sheet(folder / "text.plist")[0].items():
        word_frames.setdefault(name, frame)

    w, h = 1160, 880
    out = blank(w, h)
    paint(out, np.ones((h, w), np.float32), vertical_gradient(w, h, [(0.0, rgb("#211B52")), (1.0, rgb("#152E5C"))]))
    tile_names = [f"syms/{i}.png" for i in range(len(TILES))] + [f"syms/{i}s.png" for i in range(len(TILES))]
    for i, name in enumerate(tile_names + ["syms/11.png", "syms/12.png"]):
        paste_over(out, root_frames[name], 16 + i * 72 + (16 if i >= 2 * len(TILES) else 0), 16)
    paste_over(out, root_frames["images/bg_toast.png"], 16, 96)
    y = 196
    for frame_name, *_ in BANNERS.values():
        frame = word_frames[frame_name]
        paste_over(out, frame, 16 + (540 - frame.shape[1]) // 2, y)
        y += frame.shape[0] - 36
    help_page = _to_width(_picture(folder / "help.png"), 280)  # one pixel a unit, as the rest
    paste_over(out, help_page, w - help_page.shape[1] - 20, 100)

    images = resources / "images"
    x, y = 580, 480
    for i, (colour, state) in enumerate((c, s) for c in ("green", "blue", "orange", "grey") for s in ("", "_pressed")):
        pic = _half(_picture(images / f"button_{colour}{state}.png"))
        paste_over(out, pic, 580 + (i % 3) * (pic.shape[1] + 8), 480 + (i // 3) * (pic.shape[0] + 8))
    x, y = 580, 640
    for name in ("button_pause", "button_pause_pressed", "prop_bomb", "prop_color", "prop_refresh", "coin", "pointer"):
        pic = _half(_picture(images / f"{name}.png"))
        paste_over(out, pic, x, y)
        x += pic.shape[1] + 12
    x = 580
    for name in ("panel_small", "panel_large", "panel_help", "grid", "bg_menu", "bg_game"):
        pic = _half(_half(_picture(images / f"{name}.png")))
        if pic.shape[0] > 170:
            pic = _half(pic)
        paste_over(out, pic, x, 710)
        x += pic.shape[1] + 12
    save_png(out, out_path, palette=True)
