#!/usr/bin/env python3
"""The level builder's promises: ids and references stay put when an object
is added, names are unique, and tile rows are one line each."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402


def level(extra_star):
    lv = Level(99, 40, generator=__file__)
    if extra_star:
        lv.star(4)
    for x in range(6, 20):
        lv.star(x)
    lv.checkpoint(22)
    lv.line("slope", [(24, FLOOR), (28, FLOOR - 2)])
    return json.loads(lv.text())


def objects(m):
    return {o["name"]: o for layer in m["layers"] for o in layer.get("objects", [])}


class LevelBuilder(unittest.TestCase):
    def test_an_added_object_moves_no_id_and_no_reference(self):
        before, after = objects(level(False)), objects(level(True))
        self.assertEqual(set(after) - set(before), {"star4"})
        for name, o in before.items():
            self.assertEqual(after[name], o, name)
        by_id = {o["id"]: name for name, o in after.items()}
        refs = {p["name"]: by_id[p["value"]] for p in after["objectmanager"]["properties"] if p["type"] == "object"}
        self.assertEqual(refs, {"ObjectManger.F1.0": "startsign", "ObjectManger.F2.0": "aftersign"})
        self.assertEqual(by_id[[p for p in after["gamemanager"]["properties"]
                                if p["name"] == "GameManger.cam3"][0]["value"]], "cam3")

    def test_names_are_unique(self):
        lv = Level(99, 40, generator=__file__)
        lv.star(5)
        with self.assertRaisesRegex(ValueError, "two objects named 'star5'"):
            lv.star(5, 12)

    def test_fifteen_stars_a_level(self):
        lv = Level(99, 40, generator=__file__)
        lv.star(5)
        with self.assertRaisesRegex(ValueError, "make 1, not 15"):
            lv.write()

    def test_slopes_are_plain_polylines_and_tile_rows_one_line_each(self):
        lv = Level(99, 40, generator=__file__)
        lv.line("slope", [(24, FLOOR), (28, FLOOR - 2)])
        text = lv.text()
        slope = objects(json.loads(text))["slope"]
        self.assertNotIn("point", slope)
        self.assertEqual(slope["polyline"], [{"x": 0, "y": 0}, {"x": 128, "y": -64}])
        rows = [line for line in text.splitlines() if line.strip().startswith(("0,", "1,", "2,"))]
        self.assertEqual(len(rows), 20)
        self.assertTrue(all(len(r.strip().rstrip(",").split(",")) == 40 for r in rows))


if __name__ == "__main__":
    unittest.main()
