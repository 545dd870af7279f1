"""Sprite sheets: a shelf packer and the XML property lists of docs/resource-formats.md."""

from xml.sax.saxutils import escape

from .raster import blank, paste_over, save_png

PADDING = 2  # pixels around every frame and between frames


def shelf_pack(sizes, width):
    """Place (w, h) boxes in rows left to right, tallest first.

    Returns ({index: (x, y)}, height). Boxes keep the order of a stable sort by height, then
    width, then their index, so the same input always packs the same way.
    """
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    places = {}
    x = y = PADDING
    shelf_h = 0
    for i in order:
        w, h = sizes[i]
        if x + w + PADDING > width and x > PADDING:
            y += shelf_h + PADDING
            x, shelf_h = PADDING, 0
        places[i] = (x, y)
        x += w + PADDING
        shelf_h = max(shelf_h, h)
    return places, y + shelf_h + PADDING


def choose_width(sizes):
    """The sheet width (a multiple of 32) that gives the smallest, squarest picture."""
    widest = max(w for w, _ in sizes) + 2 * PADDING
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes)
    best = None
    width = (widest + 31) // 32 * 32
    while width <= max(widest, 2048):
        _, height = shelf_pack(sizes, width)
        key = (width * height, abs(width - height), width)
        if best is None or key < best[0]:
            best = (key, width)
        if width * width > area * 4:
            break
        width += 32
    return best[1]


def build_sheet(frames):
    """frames: name -> RGBA array. Returns (sheet array, name -> (x, y, w, h))."""
    names = sorted(frames)
    sizes = [(frames[n].shape[1], frames[n].shape[0]) for n in names]
    width = choose_width(sizes)
    places, height = shelf_pack(sizes, width)
    sheet = blank(width, height)
    rects = {}
    for i, name in enumerate(names):
        x, y = places[i]
        paste_over(sheet, frames[name], x, y)
        rects[name] = (x, y, sizes[i][0], sizes[i][1])
    return sheet, rects


def sheet_plist(texture, rects, includes=()):
    lines = ['<plist version="1.0"><dict>']
    lines.append(f"  <key>texture</key><string>{escape(texture)}</string>")
    if includes:
        items = "".join(f"<string>{escape(i)}</string>" for i in includes)
        lines.append(f"  <key>includes</key><array>{items}</array>")
    lines.append("  <key>frames</key><dict>")
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines.append(f"    <key>{escape(name)}</key>")
        lines.append(
            f"    <dict><key>x</key><integer>{x}</integer><key>y</key><integer>{y}</integer>"
            f"\n          <key>w</key><integer>{w}</integer><key>h</key><integer>{h}</integer></dict>"
        )
    lines.append("  </dict>")
    lines.append("</dict></plist>")
    return "\n".join(lines) + "\n"


def write_sheet(folder, stem, frames, includes=(), palette=True):
    """Write <stem>.png and <stem>.plist into folder; returns the bytes written."""
    sheet, rects = build_sheet(frames)
    size = save_png(sheet, folder / f"{stem}.png", palette=palette)
    text = sheet_plist(f"{stem}.png", rects, includes)
    write_text(folder / f"{stem}.plist", text)
    return size + len(text.encode())


def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    data = text.encode("utf-8")
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def plist_value(value):
    """One value of a property list: bool, int, float, str or dict (sorted keys)."""
    if isinstance(value, bool):
        return "<true/>" if value else "<false/>"
    if isinstance(value, int):
        return f"<integer>{value}</integer>"
    if isinstance(value, float):
        return f"<real>{value:g}</real>"
    if isinstance(value, str):
        return f"<string>{escape(value)}</string>"
    if isinstance(value, dict):
        inner = "".join(f"<key>{escape(k)}</key>{plist_value(v)}" for k, v in value.items())
        return f"<dict>{inner}</dict>"
    raise TypeError(f"no property list form for {value!r}")


def dict_plist(entries):
    lines = ['<plist version="1.0"><dict>']
    for key, value in entries.items():
        lines.append(f"  <key>{escape(key)}</key>{plist_value(value)}")
    lines.append("</dict></plist>")
    return "\n".join(lines) + "\n"
