#!/usr/bin/env python3
"""Writes assets/scenes/clevel10.tmj: the chapter's finale.

What the chapter taught, one after the other: spikes, a pit, a walker to
stomp, spikes and a pit with a landing strip between them, the checkpoint,
then a chaser dropping from its ledge before a gap that kills both, spikes,
a chaser shut in behind a low wall before the last gap and a block to
finish on. Twelve pickups, the stomp and the two chasers make the fifteen
stars.

  tools/levels/make_clevel10.py [OUT.tmj]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapter_level import BALL_Y, FLOOR, GROUND_Y, H, T, Level, prop  # noqa: E402,F401

W = 156

lv = Level(10, W)
grid, fill, dig = lv.grid, lv.fill, lv.dig


def pitgap(c0, c1):
    dig(c0, c1, 3)


pitgap(24, 26)
pitgap(63, 65)
# The chaser's ledge and its stop.
fill(82, 82, 9, 10)
grid[9][82] = 1
fill(82, 93, 11, 11, 1)
pitgap(98, 100)
# The low wall with a chaser shut in behind it.
fill(118, 119, 14, 15)
grid[14][118] = grid[14][119] = 1
pitgap(128, 130)
# A block to finish on.
fill(140, 143, 14, 15)
for c in range(140, 144):
    grid[14][c] = 1

obj, star, n = lv.obj, lv.star, lv.n
spikes = lv.spikes
patrol = lv.patrol


def gap(name, c0, c1, chaser=False):
    """A pit for the ball; with spikes for a chaser under it where one follows."""
    obj(name + "pit", "pit", c0 * T, (FLOOR + 1.5) * T, w=(c1 - c0 + 1) * T, h=48)
    if chaser:
        obj(name, "timercircle", c0 * T, (FLOOR + 2) * T, w=(c1 - c0 + 1) * T, h=T)


star(6)
star(8)
spikes("spikes1", 14, 16)
star(15.5, 432.0, True)
gap("gap1", 24, 26)
star(25.5, 432.0, True)
patrol("walker", "zombie", 32, 44)
spikes("spikes2", 52, 53)
star(53, 432.0)
star(56)
gap("gap2", 63, 65)
star(64.5, 432.0, True)
lv.checkpoint(74, 77, 78, 80)
obj("chaser1", "chasezombie", 85 * T, 336.0)
gap("gap3", 98, 100, chaser=True)
star(99.5, 432.0, True)
spikes("spikes3", 110, 111)
star(110.5, 432.0)
obj("chaser2", "chasezombie", 120.5 * T, GROUND_Y)
star(120.5, 420.0, True)
gap("gap4", 128, 130, chaser=True)
star(129.5, 432.0, True)
star(141.5, 409.6, True)
obj("levelend", "levelend", 150 * T, 416.0, w=32, h=96)
assert n[0] == 12, n[0]

lv.write()
