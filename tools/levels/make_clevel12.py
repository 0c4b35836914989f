#!/usr/bin/env python3
"""Writes assets/scenes/clevel12.tmj: bombs.

Fuse bombs on shelves wake when the ball rolls below: their countdown
starts, they roll off after it and go off two seconds later, deadly within
a metre or so; the ball outruns them. Then bomb droppers: passing one sends a rolling bomb at the
ball, deadly to touch, to be jumped. Between them the zombies of the first chapter: a
walker and a bomber. Thirteen pickups and two stomps make the fifteen stars.

  tools/levels/make_clevel12.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, GRASS, Level  # noqa: E402

lv = Level(12, 160)

# The rolling bomb the droppers copy, kept hidden under the map's floor.
rolling_left = lv.obj("rollingbomb", "rollingbomb_left", 2, 19, props={"active": False, "bombscript.myint": 0})

def dropper(name, x, bomb, at):
    """A dropper area over column x that sends `bomb` from the point `at`."""
    point = lv.obj("pathpoint", name + "_t", at[0], at[1])
    return lv.area("bombdropper", name, x, x + 1, FLOOR - 4, FLOOR,
                   {"bombintintite.bomb": bomb, "bombintintite.t": point})

lv.star(6)
lv.star(8)

def ledge(x0, x1):
    """A shelf over columns x0..x1-1 with its top at row 13, two metres over
    the floor: the ball rolls under it."""
    lv.fill(x0, x1, 13, 14, GRASS)

# Fuse bombs on shelves: each wakes as the ball passes below, rolls off and
# after it.
ledge(17, 20)
lv.obj("fusebomb", "fusebomb1", 18.5, 12.65)
lv.star(22)
lv.star(26)
lv.zombie("zombie", 38, left=33.5, right=43.5, name="walker")
lv.star(30)
ledge(51, 56)
lv.obj("fusebomb", "fusebomb2", 52, 12.65)
lv.obj("fusebomb", "fusebomb3", 55, 12.65)
lv.star(58)
lv.star(62)

lv.checkpoint(68, respawn=71, sign=72, after=74, manager=68)

# Rolling bombs come at the ball, to be jumped.
dropper("dropper1", 78, rolling_left, (96, lv.BALL_Y))
lv.star(88, 13, sparkle=True)
lv.star(99)
lv.star(112)
dropper("dropper3", 121, rolling_left, (132, lv.BALL_Y))
lv.star(128, 13, sparkle=True)
lv.zombie("zombie_walker", 140, left=135.5, right=144.5, name="walker2")
lv.star(134)
lv.star(153)
lv.level_end(155)
lv.write()
