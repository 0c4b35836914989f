#!/usr/bin/env python3
"""Writes assets/scenes/clevel22.tmj: the lever lift.

A lift (`leverlift`) follows its gear (`liftgear`), which two levers set:
the ball rolling past the up lever sends it up, past the down lever down. A
first lift waits at the bottom of a cliff, its top level with the floor:
the up lever beside it sends it up with the ball as it rolls on, and the
ball rolls off at the top. On the high ground a walker; then a drop to the
floor, where the second lift stands at the top of the next cliff: the
ball passes its down lever to call it, rolls on as it comes down, and the
up lever at its foot sends it up again with the ball. Three stars along
the high ground and a last walker before the level end. Thirteen pickups and two stomps
make the fifteen stars.

  tools/levels/make_clevel22.py [ASSETS_DIR]  (else writes the scene in place)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_builder import FLOOR, Level  # noqa: E402

lv = Level(22, 150)


def lever_lift(name, x, bottom, top, start_top=False):
    """A lift three metres wide over columns x .. x+3, in a well so that at
    the bottom its top is level with the ground at row `bottom`; its top
    point puts its top level with row `top`. Returns the gear for the levers."""
    lv.fill(x, x + 3, bottom, bottom + 1, 0)
    low = lv.obj("pathpoint", name + "_low", x + 1.5, bottom + 0.25)
    high = lv.obj("pathpoint", name + "_high", x + 1.5, top + 0.25)
    gear = lv.obj("liftgear", name + "_gear", x + 4.2, top - 1)
    y = (top if start_top else bottom)
    lv.obj("leverlift", name, x, y, 3, 0.5, {"GC.mycontrol": gear, "GC.t1": high, "GC.t2": low})
    return gear


def lever(prefab, name, x, gear, surface=FLOOR):
    """A lever standing on the ground whose top is `surface`."""
    return lv.obj(prefab, name, x - 0.5, surface - 1.2, 1, 1.2, {"passrotate.mycontrol": gear})


lv.star(6)
lv.star(9)
lv.star(14)

# The first lift: up from the floor to the cliff's top, row 10.
gear1 = lever_lift("lift1", 20, FLOOR, 10)
lever("leverup", "lift1_up", 22.3, gear1)
lv.block(23, 60, 10)
lv.star(22.5, 12)
lv.star(27, 9.4)
lv.zombie("zombie", 40, surface=10, left=34.5, right=46.5, name="walker1")
lv.star(52, 9.4)

# Down to the floor; the second lift waits up at the top of the next cliff
# (row 8). Its down lever calls it, its up lever takes it up again.
lv.star(64)
gear2 = lever_lift("lift2", 80, FLOOR, 8, start_top=True)
lever("leverdown", "lift2_down", 66, gear2)
lever("leverup", "lift2_up", 81.5, gear2)
lv.block(83, 120, 8)
lv.star(74)
lv.star(81.5, 11)
lv.star(90, 7.4)
lv.star(96, 7.4)
lv.star(102, 7.4)
lv.zombie("zombie_walker", 110, surface=8, left=105.5, right=116.5, name="walker2")

lv.star(128)
lv.level_end(140)
lv.write()
