#!/usr/bin/env python3
"""Writes assets/scenes/clevel2.tmj: the patrol zombies.

Each walks between a `markerl` and a `markerr` and is stomped by landing on
it: a plain walker, a hill with two stars on top, a second walker, a star
high in the air, a guard that stands still, the checkpoint, a rolling
zombie, a zombie hanging from a beam, another high star and a last walker.
Nine pickups and six zombies make the fifteen stars.

  tools/levels/make_clevel2.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(2, 130)
lv.star(6)
lv.star(8)
lv.zombie("zombie", 16, left=12, right=21, name="walker1")
lv.line("hill", [(25, FLOOR), (29, 14), (33, 14), (37, FLOOR)])
lv.star(30, 13.4)
lv.star(32, 13.4)
lv.zombie("zombie_walker", 47, left=42, right=53, name="walker2")
lv.star(58, 12.8, sparkle=True)
lv.zombie("zombie_guard", 68, name="guard")
lv.star(72)
lv.checkpoint(75)
lv.zombie("zombie_roller", 87, left=82, right=93, name="roller")
lv.star(97)
lv.zombie("zombie_hanging", 104, name="hanging")
lv.star(110, 12.8, sparkle=True)
lv.zombie("zombie", 119, left=114, right=124, name="walker3")
lv.star(126)
lv.level_end(127.5)
lv.write()
