#!/usr/bin/env python3
"""Checks pixels of a screenshot taken from the X server with xwd against colour kinds.

Usage: xwd_probe.py FILE.xwd X,Y=KIND [X,Y=KIND ...]
Kinds: black, green (primary button), blue (block button, other buttons), orange (secondary
button), violet (dialog face). Exits 1, naming each probe that failed and the colour it found.
"""
import struct
import sys

KINDS = {
    "black": lambda r, g, b: max(r, g, b) < 24,
    "green": lambda r, g, b: g > 140 and g > r + 50 and g > b + 50,
    "blue": lambda r, g, b: b > 180 and g > 90 and b > r + 80,
    "orange": lambda r, g, b: r > 200 and 90 < g < 190 and b < 90,
    "violet": lambda r, g, b: b > r + 15 and b > g + 30 and g < 90 and r < 110,
}


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    (header_size, _version, _format, _depth, width, height, _xoffset, byte_order, _unit,
     _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask,
     _bits_per_rgb, _entries, ncolors) = fields[:20]
    pixels = data[header_size + 12 * ncolors:]

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    def at(x, y):
        step = bits_per_pixel // 8
        chunk = pixels[y * bytes_per_line + x * step:y * bytes_per_line + (x + 1) * step]
        value = int.from_bytes(chunk, "little" if byte_order == 0 else "big")
        return tuple((value & m) >> shift(m) for m in (red_mask, green_mask, blue_mask))

    return width, height, at


def main(argv):
    width, height, at = read_xwd(argv[1])
    failed = []
    for probe in argv[2:]:
        place, kind = probe.split("=")
        x, y = (int(v) for v in place.split(","))
        if not (0 <= x < width and 0 <= y < height):
            failed.append(f"{probe}: outside the {width}x{height} picture")
            continue
        colour = at(x, y)
        if not KINDS[kind](*colour):
            failed.append(f"{probe}: found rgb{colour}")
    for line in failed:
        print("pixel probe failed:", line)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
