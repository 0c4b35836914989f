#!/usr/bin/env python3
"""Writes assets/scenes/clevel9.tmj: chased over deadly gaps.

The chasing zombies again, now with gaps that kill the ball: each gap has a
pit for the ball and spikes ("timercircle") for the chaser at its bottom. A
chaser drops from a ledge behind the ball just before the first gap; spikes
and a block follow; a chaser shut in behind a low wall comes out right
before the second gap; after the checkpoint two chasers leave their ledge
together, and last come spikes, a gap and a block to finish on. Eleven
pickups and four chasers make the fifteen stars.

  tools/levels/make_clevel9.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, GRASS, Level  # noqa: E402

lv = Level(9, 144)


def ledge(x0, x1):
    """A chaser's ledge over x0..x1 at row 11, its stop post on the left."""
    lv.block(x0, x0 + 1, 9, bottom=11)
    lv.fill(x0, x1, 11, 12, GRASS)


def gap(name, x0, x1):
    """Both deadly: a pit for the ball above spikes for a chaser."""
    lv.pit(x0, x1, name=name + "pit")
    lv.trench(x0, x1, FLOOR + 2, name=name)


# Trap 1: stop and ledge, a deadly gap after its end.
ledge(14, 26)
lv.dig(30, 33, 3)
lv.block(48, 52, 14)
# Trap 2: a low wall with a chaser shut in behind it, the gap close after.
lv.block(58, 60, 14)
lv.dig(68, 71, 3)
# Trap 3: two chasers on one ledge.
ledge(82, 96)
lv.dig(100, 103, 3)
lv.dig(124, 127, 3)
# A block to finish on.
lv.block(133, 137, 14)

lv.star(6)
lv.star(8)
lv.zombie("chasezombie", 17, y=10.5, name="chaser1")
gap("gap1", 30, 33)
lv.star(31.5, 13.5, sparkle=True)
lv.spikes(40, 42, name="spikes1")
lv.star(40.5, 13.5)
lv.star(49.5, 12.8)
lv.zombie("chasezombie", 60.5, name="chaser2")
lv.star(60.5, 13.125, sparkle=True)
gap("gap2", 68, 71)
lv.star(69.5, 13.5, sparkle=True)
lv.checkpoint(74, respawn=77, sign=78, after=80, manager=74)
lv.zombie("chasezombie", 85, y=10.5, name="chaser3")
lv.zombie("chasezombie", 88, y=10.5, name="chaser4")
gap("gap3", 100, 103)
lv.star(101.5, 13.5, sparkle=True)
lv.spikes(111, 113, name="spikes2")
lv.star(111.5, 13.5)
gap("gap4", 124, 127)
lv.star(125.5, 13.5, sparkle=True)
lv.star(134.5, 12.8, sparkle=True)
lv.level_end(141)
lv.write()
