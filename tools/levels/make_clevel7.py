#!/usr/bin/env python3
"""Writes assets/scenes/clevel7.tmj: the chasing zombies in earnest.

Three traps, each a trench with spikes at its bottom ("timercircle") that a
chasing zombie cannot jump: a chaser waiting on a ledge against its stop, a
chaser shut in behind a low wall that the ball jumps over and then outruns,
and two chasers on one ledge after the checkpoint with a wider trench.
Eleven pickups and four chasers make the fifteen stars.

  tools/levels/make_clevel7.py            (writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapter_level import BALL_Y, FLOOR, GROUND_Y, H, T, Level, prop  # noqa: E402,F401

W = 140

lv = Level(7, W)
grid, fill, dig = lv.grid, lv.fill, lv.dig

# Trap 1: stop and ledge, trench after its end.
fill(14, 14, 9, 10)
grid[9][14] = 1
fill(14, 25, 11, 11, 1)
dig(30, 32)
# Trap 2: a low wall with a chaser shut in behind it, a long run, a trench.
fill(44, 45, 14, 15)
grid[14][44] = grid[14][45] = 1
dig(74, 76)
# Trap 3: two chasers on one ledge, a wider trench.
fill(90, 90, 9, 10)
grid[9][90] = 1
fill(90, 103, 11, 11, 1)
dig(109, 112)
# A block to finish on.
fill(124, 127, 14, 15)
for c in range(124, 128):
    grid[14][c] = 1

obj, star, n = lv.obj, lv.star, lv.n


def trench(name, c0, c1):
    obj(name, "timercircle", c0 * T, (FLOOR + 1) * T, w=(c1 - c0 + 1) * T, h=T)


star(6)
star(8)
obj("chaser1", "chasezombie", 17 * T, 336.0)
trench("trap1", 30, 32)
star(31.5, 432.0, True)
star(38)
obj("chaser2", "chasezombie", 46.5 * T, GROUND_Y)
star(46.5, 420.0, True)          # over the shut-in chaser, taken in the jump
star(58)
trench("trap2", 74, 76)
star(75.5, 432.0, True)
lv.checkpoint(82, 85, 86, 88)
star(87)
obj("chaser3", "chasezombie", 93 * T, 336.0)
obj("chaser4", "chasezombie", 96 * T, 336.0)
trench("trap3", 109, 112)
star(110.5, 432.0, True)
star(118)
star(125.5, 409.6, True)
obj("levelend", "levelend", 134 * T, 416.0, w=32, h=96)
assert n[0] == 11, n[0]

lv.write()
