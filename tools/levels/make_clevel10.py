#!/usr/bin/env python3
"""Writes assets/scenes/clevel10.tmj: the chapter's finale.

What the chapter taught, one after the other: spikes, a pit, a walker to
stomp, spikes and a pit with a landing strip between them, the checkpoint,
then a chaser dropping from its ledge before a gap that kills both, spikes,
a chaser shut in behind a low wall before the last gap and a block to
finish on. Twelve pickups, the stomp and the two chasers make the fifteen
stars.

  tools/levels/make_clevel10.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, GRASS, Level  # noqa: E402

lv = Level(10, 156)

for x0, x1 in ((24, 27), (63, 66)):
    lv.dig(x0, x1, 3)
# The chaser's ledge and its stop.
lv.block(82, 83, 9, bottom=11)
lv.fill(82, 94, 11, 12, GRASS)
lv.dig(98, 101, 3)
# The low wall with a chaser shut in behind it.
lv.block(118, 120, 14)
lv.dig(128, 131, 3)
# A block to finish on.
lv.block(140, 144, 14)


def gap(name, x0, x1, chaser=False):
    """A pit for the ball; with spikes for a chaser under it where one follows."""
    lv.pit(x0, x1, name=name + "pit")
    if chaser:
        lv.trench(x0, x1, FLOOR + 2, name=name)


lv.star(6)
lv.star(8)
lv.spikes(14, 17, name="spikes1")
lv.star(15.5, 13.5, sparkle=True)
gap("gap1", 24, 27)
lv.star(25.5, 13.5, sparkle=True)
lv.zombie("zombie", 38, left=32.5, right=44.5, name="walker")
lv.spikes(52, 54, name="spikes2")
lv.star(53, 13.5)
lv.star(56)
gap("gap2", 63, 66)
lv.star(64.5, 13.5, sparkle=True)
lv.checkpoint(74, respawn=77, sign=78, after=80, manager=74)
lv.zombie("chasezombie", 85, y=10.5, name="chaser1")
gap("gap3", 98, 101, chaser=True)
lv.star(99.5, 13.5, sparkle=True)
lv.spikes(110, 112, name="spikes3")
lv.star(110.5, 13.5)
lv.zombie("chasezombie", 120.5, name="chaser2")
lv.star(120.5, 13.125, sparkle=True)
gap("gap4", 128, 131, chaser=True)
lv.star(129.5, 13.5, sparkle=True)
lv.star(141.5, 12.8, sparkle=True)
lv.level_end(150)
lv.write()
