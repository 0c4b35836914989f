#!/usr/bin/env python3
"""Writes assets/scenes/clevel8.tmj: hazards in quick sequence.

Spikes, pits at the bottom of gaps and a patrol zombie follow each other
closer and closer: a spike row, a pit, a walker to stomp, spikes and a pit
with just room to land between them (a star there), a star in the air, the
checkpoint, spikes right before a block and a pit a few steps beyond it, a
star in the air and last spikes. Fourteen pickups and the stomp make the
fifteen stars.

  tools/levels/make_clevel8.py [OUT.tmj]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapter_level import BALL_Y, FLOOR, GROUND_Y, H, T, Level, prop  # noqa: E402,F401

W = 150

lv = Level(8, W)
grid, fill, dig = lv.grid, lv.fill, lv.dig


def gap(c0, c1):
    """A gap three deep whose bottom is a pit."""
    dig(c0, c1, 3)


def block(c0, c1, top):
    fill(c0, c1, top, FLOOR - 1)
    for c in range(c0, c1 + 1):
        grid[top][c] = 1


gap(24, 26)
gap(63, 65)
block(96, 99, 14)
gap(106, 108)

obj, star, n = lv.obj, lv.star, lv.n
spikes = lv.spikes
patrol = lv.patrol


def pit(name, c0, c1):
    obj(name, "pit", c0 * T, (FLOOR + 1.5) * T, w=(c1 - c0 + 1) * T, h=48)


star(6)
star(8)
spikes("spikes1", 14, 16)
star(15.5, 432.0, True)
pit("pit1", 24, 26)
star(25.5, 432.0, True)
patrol("walker", "zombie", 32, 44)
star(56)
spikes("spikes2", 52, 53)
star(53, 432.0)
pit("pit2", 63, 65)
star(64.5, 432.0, True)
star(79, 432.0)
lv.checkpoint(88, 89, 90, 91)
star(86)
spikes("spikes3", 94, 95)
star(97.5, 409.6)
pit("pit3", 106, 108)
star(107.5, 452.0, True)
star(121, 432.0)
spikes("spikes4", 134, 135)
star(134.5, 432.0, True)
star(140)
obj("levelend", "levelend", 146 * T, 416.0, w=32, h=96)
assert n[0] == 14, n[0]

lv.write()
