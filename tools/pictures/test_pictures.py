"""Tests of the picture makers: run with
/usr/bin/python3 -m unittest discover -s tools/pictures -t tools
"""

import plistlib
import unittest
from unittest import mock

import numpy as np

from pictures import checks, lettering, sheets, tiles


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class ShelfPackTest(unittest.TestCase):
    CASES = {
        "equal tiles": [(64, 64)] * 12,
        "banners and tiles": [(480, 80), (520, 140), (300, 140)] + [(64, 64)] * 12,
        "one frame wider than the sheet asks": [(700, 20), (10, 10)],
        "thin and tall": [(4, 300), (300, 4), (1, 1)],
    }

    def test_frames_keep_padding_and_stay_inside(self):
        for label, sizes in self.CASES.items():
            with self.subTest(label):
                width = sheets.choose_width(sizes)
                places, height = sheets.shelf_pack(sizes, width)
                rects = [(places[i][0], places[i][1], w, h) for i, (w, h) in enumerate(sizes)]
                pad = sheets.PADDING
                for x, y, w, h in rects:
                    self.assertGreaterEqual(x, pad)
                    self.assertGreaterEqual(y, pad)
                    self.assertLessEqual(x + w + pad, width)
                    self.assertLessEqual(y + h + pad, height)
                grown = [(x - pad, y - pad, w + pad, h + pad) for x, y, w, h in rects]
                for i in range(len(grown)):
                    for j in range(i + 1, len(grown)):
                        self.assertFalse(overlaps(grown[i], grown[j]), f"{rects[i]} and {rects[j]} closer than {pad} px")

    def test_packing_ignores_input_order(self):
        sizes = self.CASES["banners and tiles"]
        sheet_a, rects_a = sheets.build_sheet({f"f{i}": np.zeros((h, w, 4), np.float32) for i, (w, h) in enumerate(sizes)})
        shuffled = {f"f{i}": np.zeros((h, w, 4), np.float32) for i, (w, h) in reversed(list(enumerate(sizes)))}
        sheet_b, rects_b = sheets.build_sheet(shuffled)
        self.assertEqual(rects_a, rects_b)
        self.assertEqual(sheet_a.shape, sheet_b.shape)


class PropertyListTest(unittest.TestCase):
    def test_sheet_reads_back(self):
        rects = {"syms/0.png": (2, 2, 64, 64), "text/Good & <bad>.png": (68, 2, 10, 20)}
        data = plistlib.loads(sheets.sheet_plist("syms.png", rects, ["syms-words.plist"]).encode())
        self.assertEqual(data["texture"], "syms.png")
        self.assertEqual(data["includes"], ["syms-words.plist"])
        self.assertEqual(data["frames"]["text/Good & <bad>.png"], {"x": 68, "y": 2, "w": 10, "h": 20})

    def test_no_includes_key_when_there_are_none(self):
        data = plistlib.loads(sheets.sheet_plist("text.png", {"a": (0, 0, 1, 1)}).encode())
        self.assertNotIn("includes", data)

    def test_value_types_read_back(self):
        entries = {"maxParticles": 40, "duration": -1.0, "life": 0.55, "blend": "additive",
                   "autoRemove": False, "startColor": {"r": 1.0, "g": 0.5, "b": 0.0, "a": 1.0}}
        data = plistlib.loads(sheets.dict_plist(entries).encode())
        self.assertEqual(data, entries)
        self.assertIsInstance(data["maxParticles"], int)
        self.assertIsInstance(data["duration"], float)


class LetteringTest(unittest.TestCase):
    def test_runs_hand_missing_characters_to_the_latin_font(self):
        self.assertEqual([i for i, _ in lettering.runs("ดีมาก!", "th", "bold")], [0, 1])
        self.assertEqual(lettering.runs("Good!", "en", "bold"), [(0, "Good!")])

    def test_right_to_left_text_must_fit_one_font(self):
        with self.assertRaises(ValueError):
            lettering.check_coverage("جيد 100%", "ar")
        lettering.check_coverage("جيد!", "ar")

    def test_arabic_runs_right_to_left(self):
        # the '!' closes the sentence, so it sits left of the word: the right ends must agree
        word = lettering.render_masks("جيد", "ar", 60)[0]
        with_mark = lettering.render_masks("جيد!", "ar", 60)[0]
        w = word.shape[1]
        h = min(word.shape[0], with_mark.shape[0])
        right_word = word[-h:, -w:]
        right_mark = with_mark[-h:, -w:]
        self.assertLess(float(np.abs(right_word - right_mark).mean()), 0.02)

    def test_wrap_fits_and_keeps_words(self):
        cases = [
            ("en", "Line up 5 or more of one colour in a row, column or diagonal to clear them."),
            ("de", "5 oder mehr Kugeln einer Farbe in einer Reihe, Spalte oder Diagonale verschwinden."),
            ("ja", "同じ色を縦・横・斜めに5個以上並べると消えます。"),
            ("th", "เรียง\u200bสี\u200bเดียวกัน ตั้งแต่ 5 ลูก\u200bขึ้นไป"),
        ]
        for lang, text in cases:
            with self.subTest(lang):
                lines = lettering.wrap(text, lang, 26, 300)
                self.assertGreater(len(lines), 1)
                for line in lines:
                    self.assertLessEqual(lettering.line_width(line, lang, 26, "regular"), 300)
                    self.assertNotIn(lettering.ZWSP, line)
                joined = "".join(lines) if lang in lettering.CHARACTER_BREAKING else " ".join(lines)
                self.assertEqual(joined.replace(" ", ""), text.replace(lettering.ZWSP, "").replace(" ", ""))
                if lang == "ja":
                    self.assertFalse(any(line.endswith("5") for line in lines), lines)
                    self.assertFalse(any(line[0] in lettering.NO_BREAK_BEFORE for line in lines), lines)


class TileCheckTest(unittest.TestCase):
    def test_tiles_pass(self):
        _, pairs = checks.tile_report()
        for a, b, diff, overlap in pairs:
            self.assertGreaterEqual(diff, checks.MIN_GREY_DIFFERENCE, (a, b))
            self.assertLessEqual(overlap, checks.MAX_SYMBOL_OVERLAP, (a, b))

    def test_two_tiles_alike_in_grey_and_symbol_fail(self):
        alike = [("star", "#FF0000"), ("star", "#008200")]  # red and green: equal grey, same symbol
        with mock.patch.object(tiles, "TILES", alike), mock.patch.object(checks, "TILES", alike):
            _, pairs = checks.tile_report()
        (_, _, diff, overlap), = pairs
        self.assertTrue(diff < checks.MIN_GREY_DIFFERENCE and overlap > checks.MAX_SYMBOL_OVERLAP)

    def test_tile_is_repeatable(self):
        self.assertTrue(np.array_equal(tiles.tile(3, selected=True), tiles.tile(3, selected=True)))


if __name__ == "__main__":
    unittest.main()
