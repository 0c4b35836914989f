#!/usr/bin/env python3
"""Writes assets/scenes/clevel3.tmj: zombies with bombs and the chasing zombie.

A bomber and a runner that speeds up at each turn both leave a bomb where
they die, a zombie stands still between them; after the checkpoint the
chaser waits on a ledge against its stop and rolls after the ball into the
spiked trench (`timercircle`) the ball jumps; last a glider at head height.
Ten pickups and five zombies make the fifteen stars.

  tools/levels/make_clevel3.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import GRASS, Level  # noqa: E402

lv = Level(3, 130)
# The chaser's stop and ledge; the trench it falls into.
lv.block(60, 61, 9, bottom=12)
lv.fill(61, 74, 11, 12, GRASS)
lv.dig(78, 81, 2)

lv.star(6)
lv.star(8)
lv.zombie("zombie_bomber", 18, left=13, right=23, name="bomber")
lv.star(27)
lv.zombie("zombie_standing", 33, name="stander")
lv.star(37, 12.8, sparkle=True)
lv.zombie("zombie_runner", 48, left=42, right=54, name="runner")
lv.star(57)
lv.checkpoint(59)
lv.zombie("chasezombie", 63, y=10.5, name="chaser")
lv.star(66)
lv.trench(78, 81, 17, name="trap")
lv.star(79.5, 13.5, sparkle=True)
lv.star(86)
lv.zombie("zombie_glider", 98, left=92, right=104, name="glider")
lv.star(108)
lv.star(113, 12.8, sparkle=True)
lv.level_end(125.5)
lv.write()
