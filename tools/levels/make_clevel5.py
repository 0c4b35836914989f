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

  tools/levels/make_clevel5.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(5, 140)


def patrol(name, prefab, c0, c1, **where):
    """A zombie walking columns c0..c1, its markers in their middles."""
    return lv.zombie(prefab, (c0 + c1) / 2, left=c0 + 0.5, right=c1 + 0.5, name=name, **where)


# The ledge of the second pair.
lv.block(54, 62, 14)
# Kerbs to hop before the second pair, the pit and the trench.
for x in (42, 79, 99):
    lv.block(x, x + 2, FLOOR - 1, bottom=FLOOR + 1)
# The pit under the third pair; the spiked trench under the chain, with a
# pillar in its middle.
lv.dig(84, 95, 3)
lv.dig(104, 120, 3)
lv.block(111, 112, FLOOR)

lv.star(6)
lv.star(8)
patrol("walker", "zombie", 13, 19)
# A guard, and a glider high enough to roll under: the bounce off the guard
# lands on it, through a star.
lv.zombie("zombie_guard", 30, name="guard")
lv.star(32, lv.BALL_Y - 4.2, sparkle=True)
patrol("glider1", "zombie_glider", 33, 35, y=FLOOR - 2.4)
# Off a walker onto a roller patrolling the ledge.
patrol("walker2", "zombie_walker", 46, 52)
patrol("roller", "zombie_roller", 54, 57, surface=14, above=0.66)
lv.star(61, lv.BALL_Y - 2)
lv.checkpoint(70, respawn=73, sign=74, after=76, manager=70)
# Over the pit: a glider at head height, then one a little higher.
lv.pit(84, 95, name="pit")
patrol("glider2", "zombie_glider", 86, 88, y=FLOOR - 1.4)
patrol("glider3", "zombie_glider", 90, 92, y=FLOOR - 1.9)
# The chain of three over the spikes: a glider, a guard on the pillar and a
# glider higher up.
lv.spikes(104, 111, surface=FLOOR + 3, name="trenchspikes1")
lv.spikes(112, 120, surface=FLOOR + 3, name="trenchspikes2")
patrol("glider4", "zombie_glider", 106, 108, y=FLOOR - 1.4)
lv.zombie("zombie_guard", 111.5, name="pillarguard")
patrol("glider5", "zombie_glider", 114, 116, y=FLOOR - 1.9)
lv.star(124, sparkle=True)
lv.level_end(132)
lv.write()
