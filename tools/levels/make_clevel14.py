#!/usr/bin/env python3
"""Writes assets/scenes/clevel14.tmj: rolling logs.

Logs crush the ball they touch. Each rolling log waits hidden until the
ball passes a mark (`spawnonce`): then it appears ahead, rolls towards the
ball a second later and is jumped, a star beyond it. A log
that never moves lies across the way like spikes; a walker between them.
After the checkpoint a log rolls at head height, so the ball rolls under
it and must not jump; then a low one to jump again, and a last
pair, high then low, and a walker. Thirteen pickups and two stomps make the fifteen
stars.

  tools/levels/make_clevel14.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

LOW = FLOOR - 0.75    # a log rolling on the floor
HIGH = FLOOR - 2.0    # a log at head height: the ball rolls under it

lv = Level(14, 220)


def log(name, mark, x, y=LOW, left=True):
    """A log that appears at (x, y) when the ball passes column `mark` and
    rolls towards it (or away, `left` False) a second later."""
    template = lv.obj("log", name, x, y, props={"active": False, "desit.isleft": left})
    lv.area("spawnonce", name + "_mark", mark, mark + 1, FLOOR - 4, FLOOR, {"insprf.insobject": template})
    return template


lv.star(6)
lv.star(9)
lv.star(24)
log("log1", 14, 38)
lv.star(41, sparkle=True)
lv.obj("log2", "stilllog", 46, LOW)
lv.star(50)
lv.zombie("zombie", 58, left=53.5, right=63.5, name="walker1")
lv.star(68)

lv.checkpoint(72, respawn=75, sign=76, after=78, manager=72)

# High, then low.
log("log2", 80, 104, HIGH)
lv.star(100)
log("log3", 98, 122)
lv.star(121)
lv.star(133)
lv.obj("log2", "stilllog2", 144, LOW)
lv.star(144, 12.5)

# A last pair, one behind the other: under the first, over the second.
log("log4", 150, 172, HIGH)
log("log5", 150, 182, LOW)
lv.star(156)
lv.star(186)
lv.zombie("zombie", 200, left=196.5, right=205.5, name="walker2")
lv.star(210, sparkle=True)
lv.level_end(214)
lv.write()
