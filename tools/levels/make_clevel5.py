#!/usr/bin/env python3
"""Writes assets/scenes/clevel5.tmj: stomp chains.

Zombies stand so that the bounce off one carries the ball onto the next: a
walker to warm up; a guard and a glider hovering high on safe ground, a star
over the bounce between them; a walker whose bounce lifts the ball onto a
roller patrolling a ledge; the checkpoint; two gliders at different heights
over a pit; and last a chain of three over a trench of spikes (a glider, a
guard on a pillar, a higher glider), where only the zombies keep the ball
up. Each next zombie is met from above: one met low on its side is often
stomped twice. A kerb to hop stands before the second pair, the pit and
the trench. Five pickups and ten stomps make the fifteen stars.

  tools/levels/make_clevel5.py [OUT.tmj]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chapter_level import BALL_Y, FLOOR, GROUND_Y, H, T, Level, prop  # noqa: E402,F401

W = 140

lv = Level(5, W)
grid, fill, dig = lv.grid, lv.fill, lv.dig
obj, star, n = lv.obj, lv.star, lv.n
patrol, spikes = lv.patrol, lv.spikes


def above(metres):
    """The y of an object's centre `metres` above the floor's level."""
    return (FLOOR - metres) * T


def air(col, height, sparkle=False):
    """A star `height` metres above the floor's level."""
    star(col, BALL_Y - height * T, sparkle)


# The ledge of the second pair.
fill(54, 61, 14, 15)
for c in range(54, 62):
    grid[14][c] = 1
# Kerbs to hop before the second pair, the pit and the trench.
for c0 in (42, 79, 99):
    fill(c0, c0 + 1, FLOOR - 1, FLOOR - 1, 1)
    grid[FLOOR][c0] = grid[FLOOR][c0 + 1] = 2
# The pit under the third pair; the spiked trench under the chain, with a
# pillar in its middle.
dig(84, 94, 3)
dig(104, 119, 3)
fill(111, 111, FLOOR, H - 1)
grid[FLOOR][111] = 1

star(6)
star(8)
patrol("walker", "zombie", 13, 19)
# A guard, and a glider high enough to roll under: the bounce off the guard
# lands on it, through a star.
obj("guard", "zombie_guard", 30 * T, GROUND_Y)
air(32, 4.2, True)
patrol("glider1", "zombie_glider", 33, 35, y=above(2.4))
# Off a walker onto a roller patrolling the ledge.
patrol("walker2", "zombie_walker", 46, 52)
patrol("roller", "zombie_roller", 54, 57, surface=14)
star(61, BALL_Y - 2 * T)
lv.checkpoint(70, 73, 74, 76)
# Over the pit: a glider at head height, then one a little higher.
obj("pit", "pit", 84 * T, (FLOOR + 1.5) * T, w=11 * T, h=48)
patrol("glider2", "zombie_glider", 86, 88, y=above(1.4))
patrol("glider3", "zombie_glider", 90, 92, y=above(1.9))
# The chain of three over the spikes: a glider, a guard on the pillar and a
# glider higher up.
spikes("trenchspikes1", 104, 110, surface=FLOOR + 3)
spikes("trenchspikes2", 112, 119, surface=FLOOR + 3)
patrol("glider4", "zombie_glider", 106, 108, y=above(1.4))
obj("pillarguard", "zombie_guard", 111.5 * T, GROUND_Y)
patrol("glider5", "zombie_glider", 114, 116, y=above(1.9))
air(124, 0, True)
obj("levelend", "levelend", 132 * T, 416.0, w=32, h=96)
assert n[0] == 5, n[0]

lv.write()
