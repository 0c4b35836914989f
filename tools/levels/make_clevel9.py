#!/usr/bin/env python3
"""Writes assets/scenes/clevel9.tmj: chased over deadly gaps.

The chasing zombies again, now with gaps that kill the ball: each gap has a
pit for the ball and spikes ("timercircle") for the chaser at its bottom. A
chaser drops from a ledge behind the ball just before the first gap; spikes
and a block follow; a chaser shut in behind a low wall comes out right
before the second gap; after the checkpoint two chasers leave their ledge
together, and last come spikes, a gap and a block to finish on. Eleven
pickups and four chasers make the fifteen stars.

  tools/levels/make_clevel9.py [OUT.tmj]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapter_level import BALL_Y, FLOOR, GROUND_Y, H, T, Level, prop  # noqa: E402,F401

W = 144

lv = Level(9, W)
grid, fill, dig = lv.grid, lv.fill, lv.dig

# Trap 1: stop and ledge, a deadly gap after its end.
fill(14, 14, 9, 10)
grid[9][14] = 1
fill(14, 25, 11, 11, 1)
dig(30, 32, 3)
fill(48, 51, 14, 15)
for c in range(48, 52):
    grid[14][c] = 1
# Trap 2: a low wall with a chaser shut in behind it, the gap close after.
fill(58, 59, 14, 15)
grid[14][58] = grid[14][59] = 1
dig(68, 70, 3)
# Trap 3: two chasers on one ledge.
fill(82, 82, 9, 10)
grid[9][82] = 1
fill(82, 95, 11, 11, 1)
dig(100, 102, 3)
dig(124, 126, 3)
# A block to finish on.
fill(133, 136, 14, 15)
for c in range(133, 137):
    grid[14][c] = 1

obj, star, n = lv.obj, lv.star, lv.n
spikes = lv.spikes


def gap(name, c0, c1):
    """Both deadly: a pit for the ball above spikes for a chaser."""
    obj(name + "pit", "pit", c0 * T, (FLOOR + 1.5) * T, w=(c1 - c0 + 1) * T, h=48)
    obj(name, "timercircle", c0 * T, (FLOOR + 2) * T, w=(c1 - c0 + 1) * T, h=T)


star(6)
star(8)
obj("chaser1", "chasezombie", 17 * T, 336.0)
gap("gap1", 30, 32)
star(31.5, 432.0, True)
spikes("spikes1", 40, 41)
star(40.5, 432.0)
star(49.5, 409.6)
obj("chaser2", "chasezombie", 60.5 * T, GROUND_Y)
star(60.5, 420.0, True)
gap("gap2", 68, 70)
star(69.5, 432.0, True)
lv.checkpoint(74, 77, 78, 80)
obj("chaser3", "chasezombie", 85 * T, 336.0)
obj("chaser4", "chasezombie", 88 * T, 336.0)
gap("gap3", 100, 102)
star(101.5, 432.0, True)
spikes("spikes2", 111, 112)
star(111.5, 432.0)
gap("gap4", 124, 126)
star(125.5, 432.0, True)
star(134.5, 409.6, True)
obj("levelend", "levelend", 141 * T, 416.0, w=32, h=96)
assert n[0] == 11, n[0]

lv.write()
