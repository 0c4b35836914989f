#!/usr/bin/env python3
"""Writes assets/scenes/clevel7.tmj: the chasing zombies in earnest.

Three traps, each a trench with spikes at its bottom ("timercircle") that a
chasing zombie cannot jump: a chaser waiting on a ledge against its stop, a
chaser shut in behind a low wall that the ball jumps over and then outruns,
and two chasers on one ledge after the checkpoint with a wider trench.
Eleven pickups and four chasers make the fifteen stars.

  tools/levels/make_clevel7.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, GRASS, Level  # noqa: E402

lv = Level(7, 140)


def ledge(x0, x1):
    """A chaser's ledge over x0..x1 at row 11, its stop post on the left."""
    lv.block(x0, x0 + 1, 9, bottom=11)
    lv.fill(x0, x1, 11, 12, GRASS)


# Trap 1: stop and ledge, trench after its end.
ledge(14, 26)
lv.dig(30, 33, 2)
# Trap 2: a low wall with a chaser shut in behind it, a long run, a trench.
lv.block(44, 46, 14)
lv.dig(74, 77, 2)
# Trap 3: two chasers on one ledge, a wider trench.
ledge(90, 104)
lv.dig(109, 113, 2)
# A block to finish on.
lv.block(124, 128, 14)

lv.star(6)
lv.star(8)
lv.zombie("chasezombie", 17, y=10.5, name="chaser1")
lv.trench(30, 33, FLOOR + 1, name="trap1")
lv.star(31.5, 13.5, sparkle=True)
lv.star(38)
lv.zombie("chasezombie", 46.5, name="chaser2")
lv.star(46.5, 13.125, sparkle=True)   # over the shut-in chaser, taken in the jump
lv.star(58)
lv.trench(74, 77, FLOOR + 1, name="trap2")
lv.star(75.5, 13.5, sparkle=True)
lv.checkpoint(82, respawn=85, sign=86, after=88, manager=82)
lv.star(87)
lv.zombie("chasezombie", 93, y=10.5, name="chaser3")
lv.zombie("chasezombie", 96, y=10.5, name="chaser4")
lv.trench(109, 113, FLOOR + 1, name="trap3")
lv.star(110.5, 13.5, sparkle=True)
lv.star(118)
lv.star(125.5, 12.8, sparkle=True)
lv.level_end(134)
lv.write()
