"""Tests of the fast-decoding PNG layout (standard library only): run with
/usr/bin/python3 -m unittest tools/pictures/test_pngcodec.py
"""

import struct
import sys
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from pictures import pngcodec  # noqa: E402


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def filtered(rows, pixel_bytes):
    """Each row stored with filter type (row number mod 5), as an encoder may choose."""
    out = bytearray()
    previous = bytes(len(rows[0]))
    for y, row in enumerate(rows):
        kind = y % 5
        out.append(kind)
        for i, value in enumerate(row):
            left = row[i - pixel_bytes] if i >= pixel_bytes else 0
            up = previous[i]
            upper_left = previous[i - pixel_bytes] if i >= pixel_bytes else 0
            predictor = [0, left, up, (left + up) >> 1, pngcodec._paeth(left, up, upper_left)][kind]
            out.append((value - predictor) & 0xFF)
        previous = row
    return bytes(out)


def png(width, height, colour, rows, pixel_bytes, extra=()):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    data = zlib.compress(filtered(rows, pixel_bytes), 6)
    return (pngcodec.SIGNATURE + chunk(b"IHDR", ihdr) + b"".join(extra) +
            chunk(b"IDAT", data[:10]) + chunk(b"IDAT", data[10:]) + chunk(b"IEND", b""))


class FastDecodingTest(unittest.TestCase):
    def cases(self):
        rgba = [bytes((x * 7 + y * 3) & 0xFF for x in range(5 * 4)) for y in range(9)]
        indexed = [bytes((x + y) % 3 for x in range(6)) for y in range(7)]
        palette = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255]))
        alpha = chunk(b"tRNS", bytes([255, 128, 0]))
        text = chunk(b"tEXt", b"Software\0something")
        return {
            "RGBA, every filter type": (png(5, 9, 6, rgba, 4, [text]), rgba),
            "palette with transparency": (png(6, 7, 3, indexed, 1, [palette, alpha, text]),
                                          indexed),
        }

    def test_same_pixels_unfiltered_and_only_the_pixels_chunks(self):
        for label, (data, rows) in self.cases().items():
            with self.subTest(label):
                encoded = pngcodec.fast_decoding(data)
                self.assertEqual(pngcodec.pixel_rows(data), rows)
                self.assertEqual(pngcodec.pixel_rows(encoded), rows)
                kinds = [kind for kind, _ in pngcodec.chunks(encoded)]
                self.assertNotIn(b"tEXt", kinds)
                self.assertEqual(kinds[0], b"IHDR")
                self.assertEqual(kinds[-1], b"IEND")
                stream = zlib.decompress(
                    b"".join(body for kind, body in pngcodec.chunks(encoded) if kind == b"IDAT"))
                stride = len(rows[0]) + 1
                self.assertEqual({stream[y * stride] for y in range(len(rows))}, {0})
                self.assertEqual(pngcodec.fast_decoding(encoded), encoded, "a second pass")

    def test_damaged_files_are_refused(self):
        data, _ = self.cases()["RGBA, every filter type"]
        for label, bad in {"not a PNG": b"GIF89a", "cut short": data[:40]}.items():
            with self.subTest(label):
                with self.assertRaises((ValueError, zlib.error)):
                    pngcodec.fast_decoding(bad)


if __name__ == "__main__":
    unittest.main()
